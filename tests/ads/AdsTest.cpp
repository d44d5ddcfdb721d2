// The ad manager on the simulated platform and the game clock: the interstitial's load rhythm,
// failure cap and cooldown, the minute between shows, what every request carries, the banner's
// retries, the throttled waiting lines, and the card that covers the screen until it is closed.
#include <gtest/gtest.h>

#include "SimulatedAdsFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace casita::test {
namespace {

// The two spaces before 60 are part of the text that LogCount is asked for; tidying them here
// would make the counts miss the line.
constexpr const char* kCapLine = "Interstitial Max Failed Petitions Reached resetting cap in  60 seconds";
constexpr const char* kFailLine = "Interstitial HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill.";

class AdsTest : public SimulatedAdsWorld {
 protected:
  int InterstitialLoads() const { return CountLoads("interstitial"); }
  int BannerLoads() const { return CountLoads("banner"); }
  // Adds one for each recorded load whose kind matches. The list belongs to the platform installed
  // last, so a count starts again after UsePlatform, which is what lets looping tests compare
  // against small fixed numbers.
  int CountLoads(const std::string& kind) const {
    int n = 0;
    for (const auto& l : platform->loads()) n += l.kind == kind;
    return n;
  }
  // Searches root objects alone, and skips ones that are inactive or already marked for
  // destruction. An overlay therefore counts as gone in the frame it is closed, even if its object
  // has not been removed yet.
  GameObject* Overlay(const std::string& name) const {
    for (GameObject* go : world->roots())
      if (go->name == name && go->activeInHierarchy() && !go->IsPendingDestroy()) return go;
    return nullptr;
  }
  // The game time of every frame in [now, now + seconds) in which `line` was written.
  std::vector<float> TimesOf(const std::string& line, float seconds) {
    std::vector<float> times;
    const float end = Time::time + seconds;
    // Starts from the lines already in the log, so what was written before the call is left out of
    // the result.
    int seen = LogCount(line);
    while (Time::time < end) {
      Step();
      const int now = LogCount(line);
      // Pushes one entry per new line, so two lines written in the same frame give the same time
      // twice and a spacing check would notice them.
      for (; seen < now; ++seen) times.push_back(Time::time);
    }
    return times;
  }
};

// Traces "FFS": the load check at about 40 s makes the first request, which fails, and its
// immediate retry fails too. The count is then 2, the cap line is written and loading stops until
// the cooldown is over.
TEST_F(AdsTest, TwoFailuresCapLoadingUntilTheCooldownReopensIt) {
  UsePlatform({.interstitialPattern = "FFS"});
  Ads* ads = MakeAds();
  StepUntil(50);
  EXPECT_EQ(InterstitialLoads(), 2);  // the first failure is retried at once
  EXPECT_EQ(ads->currentInterFailedRequests, 2);
  EXPECT_FALSE(ads->petitionInProgressFlag);
  EXPECT_EQ(LogCount(kFailLine), 2);
  EXPECT_EQ(LogCount(kCapLine), 1);
  const float capAt = ads->lastTimeInterFailedRequestCapReached;
  EXPECT_GT(capAt, 40);

  StepUntil(capAt + 59);
  EXPECT_EQ(InterstitialLoads(), 2) << "nothing loads while capped";
  while (ads->currentInterFailedRequests != 0) Step();
  // The loop above ends in the frame that sets the count back to 0. That frame lies more than 60 s
  // after the cap and makes no request itself, so the total is still 2 here.
  EXPECT_GT(Time::time, capAt + 60);
  EXPECT_EQ(InterstitialLoads(), 2);
  Step();  // the load check passes on the next frame
  EXPECT_EQ(InterstitialLoads(), 3);
  // Leaves time for the third request to report; it takes the "S" of the pattern.
  StepSeconds(3);
  EXPECT_TRUE(ads->IsInterstitialAdLoaded());
}

// Traces "FSF": the first load fails and its retry succeeds, with the count still at 1. After the
// show a third load fails and takes it to 2, which is the cap. Had the success cleared the count,
// it would end at 1 with no cap line.
TEST_F(AdsTest, ASuccessDoesNotClearTheFailureCount) {
  UsePlatform({.interstitialPattern = "FSF"});
  Ads* ads = MakeAds();
  StepUntil(50);
  ASSERT_TRUE(ads->IsInterstitialAdLoaded());
  EXPECT_EQ(ads->currentInterFailedRequests, 1);
  StepUntil(61);
  ads->ShowInterstitialAd();  // consumes it, so the next load check loads again
  StepUntil(90);
  EXPECT_EQ(InterstitialLoads(), 3);
  EXPECT_EQ(ads->currentInterFailedRequests, 2);
  EXPECT_EQ(LogCount(kCapLine), 1);
}

// With -1 the first failure already writes the cap line and gets no immediate retry, so one load
// is made by 45 s where the default cap gives two. If the cap also blocked for 60 s from about 41
// s, the check at 80 s would be skipped and 125 s would show two loads, not three.
TEST_F(AdsTest, ACapOfMinusOneNeverRetriesAtOnceAndNeverBlocks) {
  UsePlatform({.interstitialPattern = "F"});
  Ads* ads = MakeAds([](Ads& a) { a.maxInterFailedRequests = -1; });
  StepUntil(45);
  EXPECT_EQ(InterstitialLoads(), 1);
  EXPECT_EQ(LogCount(kCapLine), 1);
  StepUntil(125);
  EXPECT_EQ(InterstitialLoads(), 3);  // one each load check, at about 40, 80 and 120 s
  EXPECT_FALSE(ads->petitionInProgressFlag);
}

TEST_F(AdsTest, AMinuteMustPassBetweenShows) {
  Ads* ads = MakeAds();
  StepUntil(59);
  ASSERT_TRUE(ads->IsInterstitialAdLoaded());
  ads->ShowInterstitialAd();
  EXPECT_EQ(platform->interstitialsShown(), 0) << "the first can only show after 60 s";
  StepUntil(61);
  ads->ShowInterstitialAd();
  ASSERT_EQ(platform->interstitialsShown(), 1);
  const float shownAt = ads->lastTimeInterAdShown;

  // One second short of the minute, counted from the show and not from the start. The assertion
  // below makes sure an ad is ready, so the refusal can be due to the time alone.
  StepUntil(shownAt + 59);
  ASSERT_TRUE(ads->IsInterstitialAdLoaded()) << "the next one loaded meanwhile";
  Log::Clear();
  ads->ShowInterstitialAd();
  EXPECT_EQ(platform->interstitialsShown(), 1);
  EXPECT_TRUE(LogLines().empty()) << "too early is silent";
  StepUntil(shownAt + 61);
  ads->ShowInterstitialAd();
  EXPECT_EQ(platform->interstitialsShown(), 2);
}

// Separates two ways of not being ready, each with its own line: an ad object whose load failed,
// and no ad object after DestroyInterstitialAd. With interstitials switched off the same call
// writes nothing.
TEST_F(AdsTest, ShowingWhatIsNotReadyOnlyLogs) {
  UsePlatform({.interstitialPattern = "F"});
  Ads* ads = MakeAds();
  // Past the first minute, because an earlier call would be refused silently and neither line
  // would appear.
  StepUntil(61);
  ads->ShowInterstitialAd();
  EXPECT_EQ(LogCount("Interstitial ad is not ready yet !IsLoadade"), 1);
  ads->DestroyInterstitialAd();
  ads->ShowInterstitialAd();
  EXPECT_EQ(LogCount("Interstitial ad is not ready yet equals null"), 1);
  ads->useInterstitial = false;
  Log::Clear();
  ads->ShowInterstitialAd();
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(AdsTest, RequestsAskForNonPersonalisedAdsOnlyWhenDataMayNotBeCollected) {
  for (bool mayCollect : {false, true}) {
    SCOPED_TRACE(mayCollect);
    UsePlatform({});
    MakeAds([&](Ads& a) {
      a.canCollectDataGDPR = mayCollect;
      a.useBanner = true;
      a.requestBannerOnInit = true;
    });
    StepSeconds(45);
    ASSERT_GE(InterstitialLoads(), 1);
    ASSERT_GE(BannerLoads(), 1);
    for (const auto& load : platform->loads()) {
      const std::string* npa = load.request.Extra("npa");
      // When collection is allowed the request has no extras at all, rather than an "npa" with
      // another value.
      if (mayCollect) {
        EXPECT_TRUE(load.request.extras.empty());
      } else {
        ASSERT_NE(npa, nullptr);
        EXPECT_EQ(*npa, "1");
      }
    }
    // The old manager has to be gone before the next round, since a second Ads removes itself
    // while the first one exists. The step after it lets the destruction take effect.
    world->Destroy(world->Find("Ads"));
    Step();
  }
}

TEST_F(AdsTest, TestDevicesAndUnitIds) {
  struct Case {
    const char* name;
    bool testMode, productionMode;
    const char* deviceId;
    std::vector<std::string> devices;
    const char* interstitial;
    const char* banner;
  };
  // The device id is trimmed and put in upper case, so "  3f2a9c0b-dead-beef  " is listed as
  // "3F2A9C0B-DEAD-BEEF", and an id of blanks adds nothing. The test unit ids are chosen in test
  // mode without production mode; the other two combinations use the configured ids.
  const Case cases[] = {
      {"test mode", true, false, kDeviceId, {"SIMULATOR", "3F2A9C0B-DEAD-BEEF"}, Ads::testAndroidInterstitialID,
       Ads::testAndroidBannerID},
      {"production ids in test mode", true, true, kDeviceId, {"SIMULATOR", "3F2A9C0B-DEAD-BEEF"}, "real-inter",
       "real-banner"},
      {"no device id", true, false, "   ", {"SIMULATOR"}, Ads::testAndroidInterstitialID, Ads::testAndroidBannerID},
      {"release", false, false, kDeviceId, {}, "real-inter", "real-banner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceInfo::uniqueIdOverride = c.deviceId;
    UsePlatform({});
    Ads* ads = MakeAds([&](Ads& a) {
      a.testMode = c.testMode;
      a.productionMode = c.productionMode;
      a.androidInterstitialID = "real-inter";
      a.androidBannerID = "real-banner";
    });
    Step();
    EXPECT_EQ(platform->requestConfiguration().testDeviceIds, c.devices);
    EXPECT_EQ(ads->activeInterstitialID, c.interstitial);
    EXPECT_EQ(ads->activeBannerID, c.banner);
    StepUntil(Time::time + 45);
    ASSERT_FALSE(platform->loads().empty());
    EXPECT_EQ(platform->loads().back().unitId, c.interstitial);
    // Each recorded load keeps the configuration it was made with, so this checks what the request
    // went out under and not just what was set at start.
    EXPECT_EQ(platform->loads().back().configuration.testDeviceIds, c.devices);
    world->Destroy(&ads->gameObject());
    Step();
  }
  EXPECT_STREQ(Ads::testAndroidAppID, "ca-app-pub-3940256099942544~3347511713");
}

TEST_F(AdsTest, ChildDirectedTreatmentTagsTheRequests) {
  // The last row casts a number outside the three named values, which must fall back to
  // Unspecified.
  const std::pair<AdChildDirectedTreatment, ChildDirectedTag> cases[] = {
      {AdChildDirectedTreatment::Unspecified, ChildDirectedTag::Unspecified},
      {AdChildDirectedTreatment::No, ChildDirectedTag::False},
      {AdChildDirectedTreatment::Yes, ChildDirectedTag::True},
      {static_cast<AdChildDirectedTreatment>(7), ChildDirectedTag::Unspecified},
  };
  for (const auto& [treatment, tag] : cases) {
    SCOPED_TRACE(static_cast<int>(treatment));
    UsePlatform({});
    Ads* ads = MakeAds([&](Ads& a) { a.adChildDirectedTreatment = treatment; });
    Step();
    EXPECT_EQ(platform->requestConfiguration().tagForChildDirectedTreatment, tag);
    world->Destroy(&ads->gameObject());
    Step();
  }
}

// The platform is told to report even for a destroyed banner. Both rounds get the failure and
// count it, but the retry depends on whether the banner is still wanted: one load in total if it
// was destroyed, two if not.
TEST_F(AdsTest, ABannerFailureAfterDestroyBannerIsCountedButNotRetried) {
  for (bool destroyFirst : {true, false}) {
    SCOPED_TRACE(destroyFirst ? "destroyed meanwhile" : "still wanted");
    UsePlatform({.bannerPattern = "FS", .reportsAfterDestroy = true});
    Ads* ads = MakeAds([](Ads& a) {
      a.useInterstitial = false;
      a.useBanner = true;
    });
    StepSeconds(1.5f);
    ASSERT_TRUE(ads->systemInitialized);
    ads->ShowBanner();
    // Comes before any step, so the request is still in flight when the banner is destroyed.
    if (destroyFirst) ads->DestroyBanner();
    StepSeconds(2.5f);
    EXPECT_EQ(ads->currentBannerFailedRequests, 1);
    EXPECT_EQ(LogCount("Banner failed to load: Code: 3, Message: No fill."), 1);
    EXPECT_EQ(LogCount("No retry banner request no longer necesary"), destroyFirst ? 1 : 0);
    EXPECT_EQ(LogCount("Retry banner request"), destroyFirst ? 0 : 1);
    EXPECT_EQ(BannerLoads(), destroyFirst ? 1 : 2);
    StepSeconds(3);
    EXPECT_EQ(Overlay("AdBanner") != nullptr, !destroyFirst) << "a destroyed banner never shows";
    world->Destroy(&ads->gameObject());
    Step();
    // The next round expects counts of 0 and 1 for the same lines, so this round's must not stay
    // in the log.
    Log::Clear();
  }
}

// Without a banner the argument makes no difference: false still requests one, and it is shown
// when it loads. The second call finds a banner, hides it and makes no new request.
TEST_F(AdsTest, EnableBannerFalseWithoutABannerRequestsOne) {
  Ads* ads = MakeAds([](Ads& a) { a.useBanner = true; });
  StepSeconds(1.5f);
  ads->EnableBanner(false);
  EXPECT_EQ(BannerLoads(), 1);
  StepSeconds(2.5f);
  EXPECT_EQ(LogCount("HandleAdLoaded event received"), 1);
  EXPECT_EQ(LogCount("Banner Show"), 1);
  ads->EnableBanner(false);
  EXPECT_EQ(LogCount("Banner Hide"), 1);
  EXPECT_EQ(BannerLoads(), 1);
}

TEST_F(AdsTest, ABannerRequestBeforeInitialisationOnlyLogs) {
  Ads* ads = MakeAds([](Ads& a) { a.useBanner = true; });
  Step();
  ads->RequestBanner();
  EXPECT_EQ(BannerLoads(), 0);
  EXPECT_EQ(LogCount("Ads system not initialized, banner request skipped"), 1);
}

TEST_F(AdsTest, TheBannerIsAStripAlongTheChosenEdge) {
  for (AdPos pos : {AdPos::Top, AdPos::Bottom}) {
    SCOPED_TRACE(static_cast<int>(pos));
    UsePlatform({});
    Ads* ads = MakeAds([&](Ads& a) {
      a.useBanner = true;
      a.requestBannerOnInit = true;
      a.bannerPosition = pos;
    });
    StepSeconds(4);
    GameObject* banner = Overlay("AdBanner");
    ASSERT_NE(banner, nullptr);
    const Rect r = banner->transform().Find("Strip")->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.width, Screen::width, 1);
    EXPECT_NEAR(r.height, platform->config().bannerSize.height, 1);
    // Screen y grows upwards here: a top strip has its upper edge, y plus height, at the screen
    // height, and a bottom strip has its y at 0.
    EXPECT_NEAR(pos == AdPos::Top ? r.y + r.height : r.y, pos == AdPos::Top ? Screen::height : 0, 1);
    world->Destroy(&ads->gameObject());
    StepSeconds(0.1f);
    EXPECT_EQ(Overlay("AdBanner"), nullptr) << "the strip goes with its ad manager";
  }
}

TEST_F(AdsTest, TheWaitingLinesAreWrittenAtMostOnceEveryFiveSeconds) {
  UsePlatform({.initDelaySeconds = 12, .interstitialPattern = "FF"});
  MakeAds();
  // True when each line comes more than 5 s after the one before. A list of one or none passes
  // too, so the sizes are checked separately.
  const auto apart = [](const std::vector<float>& times) {
    for (std::size_t i = 1; i < times.size(); ++i)
      if (times[i] - times[i - 1] <= 5.0f) return false;
    return true;
  };
  const std::vector<float> uninitialised = TimesOf("SystemNotInitialized", 12.5f);
  EXPECT_EQ(uninitialised.size(), 2u);
  EXPECT_TRUE(apart(uninitialised));
  // The window ends at 40 s, when the first load check comes. From about 12.5 s that leaves 27.5
  // s, which has room for five gaps of just over 5 s and so for six lines at most.
  const std::vector<float> tooRecent = TimesOf("Not Time To LoadIntersticial Too RecentCall", 40.0f - Time::time);
  EXPECT_GE(tooRecent.size(), 5u);
  EXPECT_LE(tooRecent.size(), 6u);
  EXPECT_TRUE(apart(tooRecent));
  const std::vector<float> capped = TimesOf("MaxPetitionInteracedReached --> WaitingCooldown", 30);
  EXPECT_GE(capped.size(), 5u);
  EXPECT_TRUE(apart(capped));
  EXPECT_EQ(LogCount(kCapLine), 1);
}

TEST_F(AdsTest, TheInterstitialCoversTheScreenAndItsCloseButtonReturnsAtOnce) {
  // The room behind: one element that fills the screen.
  GameObject* room = Make("Room");
  room->AddComponent<Canvas>();
  GameObject* floor = world->CreateObject("Floor", &room->transform());
  floor->AddComponent<Image>();
  Ads* ads = MakeAds();
  StepUntil(61);
  ads->ShowInterstitialAd();
  GameObject* card = Overlay("AdInterstitial");
  ASSERT_NE(card, nullptr);
  Step();
  EXPECT_EQ(LogCount("HandleAdOpened event received"), 1);
  const Vec2 centre{Screen::width / 2.0f, Screen::height / 2.0f};
  GameObject* hit = UISystem::Raycast(*world, centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform().IsChildOf(&card->transform())) << hit->name;

  const Vec2 close = card->transform().Find("Card/Close")->gameObject().GetComponent<RectTransform>()->ScreenCenter();
  // The tap is a press and a release with a frame between them. The card must be gone after the
  // release frame, while the closed event is looked for one frame later.
  PointerDownScreen(close);
  Step();
  PointerUpScreen(close);
  Step();
  EXPECT_EQ(Overlay("AdInterstitial"), nullptr) << "closed in the frame of the tap";
  Step();
  EXPECT_EQ(LogCount("HandleAdClosed event received"), 1);
  EXPECT_EQ(UISystem::Raycast(*world, centre), floor) << "the room gets the pointer back";
}

TEST_F(AdsTest, TheBackKeyClosesTheInterstitialToo) {
  Ads* ads = MakeAds();
  StepUntil(61);
  ads->ShowInterstitialAd();
  ASSERT_NE(Overlay("AdInterstitial"), nullptr);
  Input::QueueKey(KeyCode::Escape);
  Step();
  EXPECT_EQ(Overlay("AdInterstitial"), nullptr);
}

TEST_F(AdsTest, ASecondAdManagerRemovesItself) {
  Ads* first = MakeAds();
  GameObject* other = Make("Other");
  // The second component goes but its object stays, and the platform is initialised once, by the
  // first manager.
  other->AddComponent<Ads>();
  Step(2);
  EXPECT_EQ(Ads::Instance.get(), first);
  EXPECT_EQ(other->GetComponent<Ads>(), nullptr);
  EXPECT_EQ(platform->initializeCalls(), 1);
}

// The switch wins over the fields: useInterstitial is set to false in the callback and still comes
// out true. It has to be on before the manager is made, and the fixture's destructor turns it off
// again.
TEST_F(AdsTest, TheCommandLineSwitchTurnsTheSimulatedAdsOn) {
  ServiceSettings::adsOn = true;
  Ads* ads = MakeAds([](Ads& a) { a.useInterstitial = false; });
  EXPECT_TRUE(ads->useInterstitial);
  EXPECT_TRUE(ads->useBanner);
  StepSeconds(4);
  EXPECT_NE(Overlay("AdBanner"), nullptr);
}

}  // namespace
}  // namespace casita::test
