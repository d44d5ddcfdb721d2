// The ad manager: start-up (audience tag, test devices, initialisation, unit ids), the
// per-frame scheduler with its caps and cooldowns, showing the interstitial, the banner, and the
// platform's event handlers. Log lines are the fixed strings the ad manager has always written.
#include "ads/Ads.h"

#include <cctype>
#include <charconv>

#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "platform/time/Time.h"

namespace casita {

// Runs the game's advertising as one scene component. Awake settles which Ads is in charge, Start
// configures and initialises the platform and picks the unit ids, and Update does the work of each
// frame: it lets the platform deliver its events and, once systemInitialized is set, schedules
// interstitial loads and resets the failure counts. Results of requests come back through handlers
// that hold a Ref to this object; on failure they either ask again or stamp the time the cap was
// reached. The interstitial is reloaded by a timer, while a banner is requested on demand or as a
// retry.
CASITA_REGISTER_COMPONENT(Ads);

namespace {

constexpr const char* kSimulatorDeviceId = "SIMULATOR";

// A float in its shortest text: 60 -> "60", 0.5 -> "0.5".
std::string FloatText(float value) {
  // The shortest text of a float has at most 15 characters, such as -1.17549435e-38, so 32 are
  // enough and the error code needs no check. to_chars writes no final zero, hence the string
  // built from two pointers.
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

// Seconds of Time::time since a stamp. The stamps start at 0, so until one is set this is simply
// Time::time, and an interval of 60 also holds back the very first action until the clock has
// passed 60.
float Since(float stamp) { return Time::time - stamp; }

}  // namespace

// ==== utilities ===============================================================================

ChildDirectedTag Ads::Utilities::Convert(AdChildDirectedTreatment childTreatment) {
  switch (childTreatment) {
    case AdChildDirectedTreatment::No: return ChildDirectedTag::False;
    case AdChildDirectedTreatment::Yes: return ChildDirectedTag::True;
    // Unspecified comes here, and so does a number from the scene data that matches no enumerator.
    default: return ChildDirectedTag::Unspecified;
  }
}

std::string Ads::Utilities::GetTestDeviceId() {
  std::string id = DeviceInfo::UniqueIdentifier();
  // toupper is undefined for a negative value other than EOF, and a plain char can be negative, so
  // each character goes through unsigned char first.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

// Moves two ends inwards: "  ab " gives begin 2 and end 4, so "ab". A text of nothing but white
// space ends with begin == end and gives an empty string, which Start relies on to leave out a
// missing device id.
std::string Ads::Utilities::AutoTrimId(const std::string& id) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0, end = id.size();
  while (begin < end && isSpace(id[begin])) ++begin;
  while (end > begin && isSpace(id[end - 1])) --end;
  return id.substr(begin, end - begin);
}

// ==== start-up ================================================================================

AdPlatform& Ads::Platform() const { return AdPlatform::Current(); }

void Ads::Awake() {
  if (Instance && Instance.get() != this) {
    // The mark makes Start, Update and OnDestroy return at once should they still run on this
    // object, so a second Ads neither initialises the platform again nor dispatches its events.
    duplicate_ = true;
    world().Destroy(this);
    return;
  }
  Instance = this;
  // The switch can only turn ads on; without it the values set in the scene stand. It has to act
  // before Start, whose initialisation callback reads requestBannerOnInit.
  if (ServiceSettings::adsOn) {
    useInterstitial = true;
    useBanner = true;
    requestBannerOnInit = true;
    Log::Write("ads: simulated interstitial and banner switched on from the command line");
  }
}

// The request configuration is handed over before Initialize, so that the audience tag and the
// test devices are in place before the first ad is requested.
void Ads::Start() {
  if (duplicate_) return;
  AdRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = Utilities::Convert(adChildDirectedTreatment);
  if (testMode) {
    configuration.testDeviceIds.push_back(kSimulatorDeviceId);
    const std::string own = Utilities::AutoTrimId(Utilities::GetTestDeviceId());
    if (!own.empty()) configuration.testDeviceIds.push_back(own);
  }
  Platform().SetRequestConfiguration(configuration);
  // The callback may run after this object is gone. It therefore holds a Ref, looks the object up
  // when called and does nothing if there is none left.
  Ref<Ads> self = this;
  Platform().Initialize([self] {
    Ads* ads = self.get();
    if (!ads) return;
    ads->systemInitialized = true;
    if (ads->requestBannerOnInit) ads->ShowBanner();
  });
  // The test ids are used only with testMode on and productionMode off, which is the default. With
  // both on, the real ids are used while the test devices above stay registered.
  const bool real = !testMode || productionMode;
  activeInterstitialID = real ? androidInterstitialID : testAndroidInterstitialID;
  activeBannerID = real ? androidBannerID : testAndroidBannerID;
}

AdRequest Ads::RequestBuilder() const {
  AdRequest request;
  // The extra npa=1 asks Google's ad service for ads that are not personalised. canCollectDataGDPR
  // starts as false, so requests carry it until consent is set.
  if (!canCollectDataGDPR) request.AddExtra("npa", "1");
  return request;
}

void Ads::OnDestroy() {
  if (duplicate_) return;
  // The platform's pictures notice their ads are gone and leave the screen by themselves.
  bannerView.reset();
  interstitialAd.reset();
}

// ==== the scheduler ===========================================================================

void Ads::Update() {
  // A duplicate must not dispatch: the events belong to the one Ads in charge.
  if (duplicate_) return;
  // The platform's reports reach the handlers here, on the main thread, before the scheduler.
  Platform().DispatchEvents();
  // Tested after the dispatch, so an initialisation reported during it lets the scheduler run in
  // the same frame. Until then no interstitial is scheduled, and with logVerbose on a line is
  // written about every 5 seconds.
  if (!systemInitialized) {
    if (logVerbose && Since(lastTimeDebugedInitialized) > timeToDebugIntialized) {
      Log::Write("SystemNotInitialized");
      lastTimeDebugedInitialized = Time::time;
    }
    return;
  }
  // While a request is under way the scheduler is skipped altogether, since RequestInterstitial
  // would destroy the ad that is still loading. The handlers clear the flag on a load or on the
  // failure that ends the retries.
  if (!petitionInProgressFlag) ScheduleInterstitial();
  Cooldowns();
}

bool Ads::InterstitialCapped() const {
  // A maximum of -1 means no cap. With the default of 2, the second failure closes the scheduler
  // until Cooldowns sets the count back to 0.
  return maxInterFailedRequests != -1 && currentInterFailedRequests >= maxInterFailedRequests;
}

void Ads::ScheduleInterstitial() {
  if (Since(lastTimeInterAdLoaded) > timeBetweenInterAdLoad && useInterstitial && !InterstitialCapped()) {
    if (!interstitialAd || !interstitialAd->IsLoaded()) RequestInterstitial();
    // Stamped even when the ad in hand is still loaded and nothing was requested, so this is the
    // time of the last check rather than of a load. With the default 40 seconds, a check at 41 is
    // followed by one just after 81; an ad used up at 50 is replaced only then.
    lastTimeInterAdLoaded = Time::time;
    return;
  }
  LogWaitingForInterstitial();
}

void Ads::LogWaitingForInterstitial() {
  // Called on nearly every frame, so its own stamp limits the text to one line in timeToDebugInter
  // seconds.
  if (!useInterstitial || !logVerbose || !(Since(lastTimeDebugedInter) > timeToDebugInter)) return;
  Log::Write(InterstitialCapped() ? "MaxPetitionInteracedReached --> WaitingCooldown"
                                  : "Not Time To LoadIntersticial Too RecentCall");
  lastTimeDebugedInter = Time::time;
}

// Clears a failure count once it has reached its maximum and the waiting time has passed since
// that moment. If the second interstitial failure comes at 41, the count returns to 0 just after
// 101 and the next frame's scheduler may request again, its 40 seconds being long over. For the
// banner this only permits new requests; it does not make one.
void Ads::Cooldowns() {
  if (currentBannerFailedRequests >= maxBannerFailedRequests &&
      Since(lastTimeBannerFailedRequestCapReached) > timerForResetBannerFailedRequestTimer)
    currentBannerFailedRequests = 0;
  if (currentInterFailedRequests >= maxInterFailedRequests &&
      Since(lastTimeInterFailedRequestCapReached) > timerForResetInterFailedRequestTimer)
    currentInterFailedRequests = 0;
}

// ==== the interstitial ========================================================================

void Ads::RequestInterstitial() {
  // Set before the load starts, so that Update leaves this request alone. A retry from the failure
  // handler comes through here too and keeps it set.
  petitionInProgressFlag = true;
  Log::Write("ResquestIntersticial");
  DestroyInterstitialAd();
  interstitialAd = Platform().CreateInterstitial(activeInterstitialID);
  // The handlers are attached before LoadAd, so that no result can arrive without a receiver.
  AttachInterstitialHandlers(*interstitialAd);
  interstitialAd->LoadAd(RequestBuilder());
}

void Ads::AttachInterstitialHandlers(InterstitialAd& ad) {
  // Each handler keeps a Ref rather than a plain pointer, because an event can arrive after this
  // component was destroyed; it is then dropped.
  Ref<Ads> self = this;
  ad.events.onAdLoaded = [self] {
    if (Ads* a = self.get()) a->InterstitialHandleOnAdLoaded();
  };
  ad.events.onAdFailedToLoad = [self](const AdError& error) {
    if (Ads* a = self.get()) a->InterstitialHandleOnAdFailedToLoad(error);
  };
  ad.events.onAdOpening = [self] {
    if (Ads* a = self.get()) a->InterstitialHandleOnAdOpened();
  };
  ad.events.onAdClosed = [self] {
    if (Ads* a = self.get()) a->InterstitialHandleOnAdClosed();
  };
}

bool Ads::IsInterstitialAdLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }

void Ads::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  // Forgetting the pointer as well makes IsInterstitialAdLoaded false and lets the scheduler see
  // that an ad is needed.
  interstitialAd.reset();
}

void Ads::ShowInterstitialAd() {
  if (!useInterstitial) return;
  // At least timeBetweenInterAdShow seconds lie between two interstitials: with 60, one shown at
  // 100 blocks calls up to and including 160. A call that comes too early is dropped without a log
  // line, not put off.
  if (!(Since(lastTimeInterAdShown) > timeBetweenInterAdShow)) return;
  if (!interstitialAd) {
    Log::Write("Interstitial ad is not ready yet equals null");
    return;
  }
  if (!interstitialAd->IsLoaded()) {
    Log::Write("Interstitial ad is not ready yet !IsLoadade");
    return;
  }
  interstitialAd->Show();
  // Stamped only after an actual Show, so calls that found no loaded ad do not use up the
  // interval.
  lastTimeInterAdShown = Time::time;
}

void Ads::InterstitialHandleOnAdLoaded() {
  Log::Write("HandleAdLoaded Interstitial event received");
  // Hands control back to the scheduler. The failure count is left as it is; in this file
  // Cooldowns alone clears it.
  petitionInProgressFlag = false;
}

void Ads::InterstitialHandleOnAdFailedToLoad(const AdError& error) {
  ++currentInterFailedRequests;
  Log::Write("Interstitial HandleFailedToReceiveAd event received with message: " + error.ToString());
  // Below the cap the retry goes out at once, without waiting for the load timer. With a maximum
  // of 2 the first failure makes the count 1 and asks again; the second makes it 2, frees the
  // scheduler and starts the cooldown.
  if (currentInterFailedRequests < maxInterFailedRequests) {
    RequestInterstitial();
    return;
  }
  petitionInProgressFlag = false;
  lastTimeInterFailedRequestCapReached = Time::time;
  Log::Write("Interstitial Max Failed Petitions Reached resetting cap in  " +
             FloatText(timerForResetInterFailedRequestTimer) + " seconds");
}

void Ads::InterstitialHandleOnAdOpened() { Log::Write("HandleAdOpened event received"); }
void Ads::InterstitialHandleOnAdClosed() { Log::Write("HandleAdClosed event received"); }

// ==== the banner ==============================================================================

void Ads::RequestBanner() {
  if (!systemInitialized) {
    Log::Write("Ads system not initialized, banner request skipped");
    return;
  }
  if (!useBanner) return;
  // The same rule as for the interstitial: -1 lifts the cap, otherwise requests are refused
  // silently until Cooldowns clears the count.
  if (maxBannerFailedRequests != -1 && currentBannerFailedRequests >= maxBannerFailedRequests) return;
  // Says that a banner is still wanted. ShowBanner and DestroyBanner clear it, and the failure
  // handler retries only while it is set.
  isBannerPetitionOnCourse = true;
  const AdSize size = Platform().AnchoredAdaptiveBannerSizeFullWidth();
  // A retry replaces the banner that failed; it goes for good rather than linger unseen.
  if (bannerView) bannerView->Destroy();
  bannerView = Platform().CreateBanner(activeBannerID, size,
                                       bannerPosition == AdPos::Top ? AdPosition::Top : AdPosition::Bottom);
  AttachBannerHandlers(*bannerView);
  bannerView->LoadAd(RequestBuilder());
}

void Ads::AttachBannerHandlers(BannerView& banner) {
  Ref<Ads> self = this;
  // A banner that was destroyed meanwhile may still report a load: it counts, but never shows.
  const BannerView* which = &banner;
  banner.events.onAdLoaded = [self, which] {
    Ads* a = self.get();
    if (!a) return;
    if (a->bannerView.get() != which) {
      Log::Write("HandleAdLoaded event received");
      Log::Write("ads: a banner that was destroyed finished loading; not shown");
      return;
    }
    a->BannerHandleOnAdLoaded();
  };
  banner.events.onAdFailedToLoad = [self](const AdError& error) {
    if (Ads* a = self.get()) a->BannerHandleOnAdFailedToLoad(error);
  };
  banner.events.onAdOpening = [self] {
    if (Ads* a = self.get()) a->BannerHandleOnAdOpened();
  };
  banner.events.onAdClosed = [self] {
    if (Ads* a = self.get()) a->BannerHandleOnAdClosed();
  };
}

// Starts afresh: a banner in hand is destroyed first, even if RequestBanner then declines because
// the platform is not ready or the cap is reached.
void Ads::ShowBanner() {
  if (bannerView) {
    isBannerPetitionOnCourse = false;
    bannerView->Destroy();
    bannerView.reset();
  }
  RequestBanner();
}

void Ads::EnableBanner(bool enable) {
  if (bannerView) {
    if (enable) {
      bannerView->Show();
      Log::Write("Banner Show");
    } else {
      bannerView->Hide();
      Log::Write("Banner Hide");
    }
    return;
  }
  if (enabled()) ShowBanner();
}

void Ads::DestroyBanner() {
  // Cleared even with no banner in hand, so that a failure reported later is not answered with a
  // new request.
  isBannerPetitionOnCourse = false;
  // Forgotten as well as destroyed, so a later EnableBanner asks for a new one.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
}

void Ads::BannerHandleOnAdLoaded() {
  isBannerPetitionOnCourse = false;
  Log::Write("HandleAdLoaded event received");
  // bannerView is the banner that has just loaded, as the attached handler checked, so this call
  // shows it and does not request another.
  EnableBanner(true);
}

void Ads::BannerHandleOnAdFailedToLoad(const AdError& error) {
  ++currentBannerFailedRequests;
  Log::Write("Banner failed to load: " + error.ToString());
  if (currentBannerFailedRequests < maxBannerFailedRequests) {
    // The banner was given up while its load was under way, so the failure is counted but not
    // followed by a retry.
    if (!isBannerPetitionOnCourse) {
      Log::Write("No retry banner request no longer necesary");
      return;
    }
    Log::Write("Retry banner request");
    RequestBanner();
    return;
  }
  // Starts the banner's cooldown. After it nothing asks by itself; the next ShowBanner or
  // RequestBanner call gets through again.
  lastTimeBannerFailedRequestCapReached = Time::time;
  Log::Write("Banner Max Failed Petitions Reached resetting cap in  " +
             FloatText(timerForResetBannerFailedRequestTimer) + " seconds");
}

void Ads::BannerHandleOnAdOpened() { Log::Write("HandleAdOpened event received"); }
void Ads::BannerHandleOnAdClosed() { Log::Write("HandleAdClosed event received"); }

// ==== reflection ==============================================================================

void Ads::Reflect(Reflector& r) {
  // The names are separate strings, so renaming a member does not rename its entry here; scene
  // data that uses the old name depends on the string staying as it is.
  r.Field("testMode", testMode);
  r.Field("productionMode", productionMode);
  r.Field("logVerbose", logVerbose);
  r.Field("adChildDirectedTreatment", adChildDirectedTreatment);
  r.Field("bannerPosition", bannerPosition);
  r.Field("timeBetweenInterAdShow", timeBetweenInterAdShow);
  r.Field("canCollectDataGDPR", canCollectDataGDPR);
  r.Field("useBanner", useBanner);
  r.Field("useInterstitial", useInterstitial);
  r.Field("maxBannerFailedRequests", maxBannerFailedRequests);
  r.Field("timerForResetBannerFailedRequestTimer", timerForResetBannerFailedRequestTimer);
  r.Field("maxInterFailedRequests", maxInterFailedRequests);
  r.Field("timerForResetInterFailedRequestTimer", timerForResetInterFailedRequestTimer);
  r.Field("timeBetweenInterAdLoad", timeBetweenInterAdLoad);
  r.Field("androidInterstitialID", androidInterstitialID);
  r.Field("androidBannerID", androidBannerID);
  r.Field("requestBannerOnInit", requestBannerOnInit);
  r.Field("systemInitialized", systemInitialized);
  r.Field("activeInterstitialID", activeInterstitialID);
  r.Field("activeBannerID", activeBannerID);
  r.Field("currentBannerFailedRequests", currentBannerFailedRequests);
  r.Field("lastTimeBannerFailedRequestCapReached", lastTimeBannerFailedRequestCapReached);
  r.Field("isBannerPetitionOnCourse", isBannerPetitionOnCourse);
  r.Field("currentInterFailedRequests", currentInterFailedRequests);
  r.Field("lastTimeInterFailedRequestCapReached", lastTimeInterFailedRequestCapReached);
  r.Field("lastTimeInterAdLoaded", lastTimeInterAdLoaded);
  r.Field("lastTimeInterAdShown", lastTimeInterAdShown);
  r.Field("petitionInProgressFlag", petitionInProgressFlag);
  r.Field("timeToDebugInter", timeToDebugInter);
  r.Field("timeToDebugIntialized", timeToDebugIntialized);
  r.Field("lastTimeDebugedInter", lastTimeDebugedInter);
  r.Field("lastTimeDebugedInitialized", lastTimeDebugedInitialized);
  r.RunTimeState(bannerView, interstitialAd, duplicate_);
  r.Method("ShowInterstitialAd", &Ads::ShowInterstitialAd);
  r.Method("ShowBanner", &Ads::ShowBanner);
  r.Method("EnableBanner", &Ads::EnableBanner);
  r.Method("DestroyBanner", &Ads::DestroyBanner);
  r.Method("RequestBanner", &Ads::RequestBanner);
  r.Method("RequestInterstitial", &Ads::RequestInterstitial);
  r.Method("DestroyInterstitialAd", &Ads::DestroyInterstitialAd);
}

}  // namespace casita
