// The simulated advertising platform: timed reports on the game clock, load outcomes by pattern
// or seeded chance, and the on-screen card and strip made from the "AdInterstitial" and
// "AdBanner" templates.
#include "platform/services/SimulatedAdPlatform.h"

#include <algorithm>

#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace casita {

// ==== types ===================================================================================

// What the simulated banner and interstitial share: their platform, unit, load state and picture.
class SimulatedAdPlatform::Ad {
 public:
  Ad(SimulatedAdPlatform* platform, std::string unitId) : platform_(platform), unitId_(std::move(unitId)) {}
  // The picture is left to the world: it sees its ad is gone and removes itself (the world may
  // be going away too, so a destructor does not touch it).
  virtual ~Ad() {
    // The pointer is null once the platform has been destroyed, so an ad that outlives it does not
    // call into a dead object.
    if (platform_) platform_->Forget(this);
  }
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  virtual AdEvents& Events() = 0;

  // Both flags are settled before any handler runs, so onAdLoaded may call Show() at once and find
  // the ad loaded. For a banner, OnLoaded() follows the handler: if the handler already placed the
  // strip, it only activates that same strip again.
  void OnLoadReport(bool success, const AdError& error) {
    loading_ = false;
    loaded_ = success;
    AdEvents& e = Events();
    if (success) {
      if (e.onAdLoaded) e.onAdLoaded();
      OnLoaded();
    } else if (e.onAdFailedToLoad) {
      e.onAdFailedToLoad(error);
    }
  }
  virtual void OnLoaded() {}

  bool destroyed() const { return destroyed_; }
  void OrphanFromPlatform() { platform_ = nullptr; }

 protected:
  // `self` is passed on to the pending report, which keeps the ad alive until that report has run.
  // Clearing `loaded_` here means an earlier load no longer counts: the ad cannot be shown again
  // until the new report succeeds.
  void StartLoad(const std::shared_ptr<Ad>& self, const AdRequest& request, const char* kind,
                 const std::string& pattern) {
    if (destroyed_ || !platform_) return;
    loading_ = true;
    loaded_ = false;
    platform_->ScheduleLoad(self, kind, unitId_, request, pattern);
  }

  // A copy of `templateName` at the root of the current world, captioned; nullptr when the
  // template is missing (logged).
  SimulatedAdOverlay* MakeOverlay(const char* templateName, const std::string& captionText,
                                  std::weak_ptr<const void> owner) {
    World* world = World::current();
    GameObject* proto = world ? SceneLoader::GetTemplate(*world, templateName) : nullptr;
    if (!proto) {
      Log::Write(std::string("ads: simulated ad has no template ") + templateName + ", nothing to show");
      return nullptr;
    }
    GameObject* copy = world->Instantiate(*proto);
    copy->SetActive(true);
    // Remembered before the component check, so RemoveOverlay() can still take down a copy that
    // turns out to have no SimulatedAdOverlay.
    overlay_ = copy;
    auto* ov = copy->GetComponent<SimulatedAdOverlay>();
    if (!ov) {
      Log::Write(std::string("ads: template ") + templateName + " has no SimulatedAdOverlay");
      return nullptr;
    }
    ov->SetOwner(std::move(owner));
    if (Text* c = ov->caption.get()) c->text = captionText;
    return ov;
  }
  // Does nothing when there is no picture, so repeated calls are harmless. It does not go through
  // the overlay's onClose, so removing a picture this way reports no close by itself.
  void RemoveOverlay() {
    if (GameObject* go = overlay_.get()) {
      go->SetActive(false);
      go->world().Destroy(go);
    }
    overlay_ = nullptr;
  }

  // Not owned. It becomes null when the platform goes away first, so every use has to check it.
  SimulatedAdPlatform* platform_;
  std::string unitId_;
  Ref<GameObject> overlay_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

namespace {

class SimulatedInterstitial final : public InterstitialAd,
                                    public SimulatedAdPlatform::Ad,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  using Ad::Ad;

  AdEvents& Events() override { return events; }
  void LoadAd(const AdRequest& request) override {
    // shared_from_this() needs the ad to be held by a shared_ptr, which CreateInterstitial()
    // ensures. The null check is needed here as well as in StartLoad(), because the pattern
    // argument is evaluated before that function is entered.
    StartLoad(shared_from_this(), request, "interstitial", platform_ ? platform_->config().interstitialPattern : "");
  }
  // A report that arrives after Destroy() can set `loaded_` again, so the destroyed flag is tested
  // too.
  bool IsLoaded() const override { return loaded_ && !destroyed_; }

  void Show() override {
    if (!IsLoaded() || !platform_) {
      Log::Write("ads: simulated interstitial asked to show while not loaded");
      return;
    }
    loaded_ = false;  // showing consumes it
    platform_->NoteInterstitialShown();
    SimulatedAdOverlay* ov = MakeOverlay(SimulatedAdPlatform::kInterstitialTemplate, "Ad unit " + unitId_,
                                          std::weak_ptr<const void>(shared_from_this()));
    std::weak_ptr<SimulatedInterstitial> weak = shared_from_this();
    // Posted before the missing-overlay case below calls Closed(), so the queue holds opening and
    // then closed even when there is nothing to show. The weak pointer lets the ad be released
    // while the report waits; the report then does nothing.
    platform_->Post([weak] {
      if (auto self = weak.lock(); self && !self->destroyed_ && self->events.onAdOpening) self->events.onAdOpening();
    });
    if (!ov) {
      Closed();  // nothing to look at: it closes as soon as it opened
      return;
    }
    ov->onClose = [weak] {
      if (auto self = weak.lock()) self->Closed();
    };
  }

  void Destroy() override {
    destroyed_ = true;
    loaded_ = false;
    RemoveOverlay();
  }

 private:
  // The card is removed even when the platform is gone, but then no close event is posted.
  // Otherwise onAdClosed runs from a dispatch, not inside the button's or back key's call.
  void Closed() {
    RemoveOverlay();
    if (!platform_) return;
    std::weak_ptr<SimulatedInterstitial> weak = shared_from_this();
    platform_->Post([weak] {
      if (auto self = weak.lock(); self && self->events.onAdClosed) self->events.onAdClosed();
    });
  }
};

class SimulatedBanner final : public BannerView,
                              public SimulatedAdPlatform::Ad,
                              public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(SimulatedAdPlatform* platform, std::string unitId, AdSize size, AdPosition position)
      : Ad(platform, std::move(unitId)), size_(size), position_(position) {}

  AdEvents& Events() override { return events; }
  void LoadAd(const AdRequest& request) override {
    // The old strip goes at once, so the screen has no banner until the new load succeeds, and
    // stays without one if it fails. `visible_` is kept, so a success brings the strip back
    // without another Show().
    RemoveOverlay();
    StartLoad(shared_from_this(), request, "banner", platform_ ? platform_->config().bannerPattern : "");
  }
  // May come before the load has finished: the wish is kept in `visible_` and OnLoaded() places
  // the strip later.
  void Show() override {
    if (destroyed_) return;
    visible_ = true;
    Place();
  }
  void Hide() override {
    visible_ = false;
    if (GameObject* go = overlay_.get()) go->SetActive(false);
  }
  void Destroy() override {
    destroyed_ = true;
    loaded_ = false;
    RemoveOverlay();
  }
  void OnLoaded() override {
    if (visible_) Place();
  }

 private:
  // Puts the strip on the screen (made the first time), when loaded and asked to show.
  void Place() {
    if (!loaded_) return;
    if (GameObject* go = overlay_.get()) {
      go->SetActive(true);
      return;
    }
    SimulatedAdOverlay* ov = MakeOverlay(SimulatedAdPlatform::kBannerTemplate, "Test banner · " + unitId_,
                                          std::weak_ptr<const void>(shared_from_this()));
    if (!ov) return;
    if (RectTransform* rt = ov->strip.get()) {
      // Anchors and pivot share the same edge, 1 for top and 0 for bottom, so the strip lies
      // against that edge. Only the height of `size_` is used; the width comes from anchors
      // running from 0 to 1.
      const float edge = position_ == AdPosition::Top ? 1.0f : 0.0f;
      rt->anchorMin = {0, edge};
      rt->anchorMax = {1, edge};
      rt->pivot = {0.5f, edge};
      rt->anchoredPosition = {0, 0};
      rt->sizeDelta = {0, static_cast<float>(size_.height)};
    }
  }

  AdSize size_;
  AdPosition position_;
  bool visible_ = false;
};

}  // namespace

// ==== the platform ============================================================================

SimulatedAdPlatform::SimulatedAdPlatform(SimulatedAdConfig config) : config_(std::move(config)), random_(config_.seed) {}

// Callers may hold ads longer than the platform lives. Pending load reports hold ads too, and
// those are released while the members are destroyed, after `ads_` is already gone; clearing each
// ad's pointer first keeps its destructor from calling Forget() then.
SimulatedAdPlatform::~SimulatedAdPlatform() {
  for (Ad* ad : ads_) ad->OrphanFromPlatform();
}

void SimulatedAdPlatform::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  requestConfiguration_ = configuration;
}

// Each call schedules its own completion. An empty callback is accepted, since DispatchEvents()
// skips empty reports.
void SimulatedAdPlatform::Initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  After(config_.initDelaySeconds, std::move(onComplete));
}

std::shared_ptr<BannerView> SimulatedAdPlatform::CreateBanner(const std::string& unitId, AdSize size,
                                                              AdPosition position) {
  auto banner = std::make_shared<SimulatedBanner>(this, unitId, size, position);
  // A plain pointer that does not keep the banner alive; the ad's destructor takes it out again
  // through Forget().
  ads_.push_back(banner.get());
  return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdPlatform::CreateInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<SimulatedInterstitial>(this, unitId);
  ads_.push_back(ad.get());
  return ad;
}

void SimulatedAdPlatform::Forget(Ad* ad) { std::erase(ads_, ad); }

// ==== loads and timed reports =================================================================

bool SimulatedAdPlatform::NextLoadSucceeds(const std::string& kind, const std::string& pattern) {
  // Each kind counts its own loads, so banner loads do not shift the interstitial pattern.
  std::size_t& count = kind == "banner" ? bannerLoads_ : interstitialLoads_;
  const std::size_t index = count++;
  // With "SF", indices 0, 1, 2 give success, failure, success. Any letter other than 'F' counts as
  // success, and no random number is drawn.
  if (!pattern.empty()) return pattern[index % pattern.size()] != 'F';
  std::uniform_real_distribution<float> chance(0.0f, 1.0f);
  // With a probability of 0.25, a draw of 0.25 or more succeeds and a lower one fails; with 0,
  // every load succeeds.
  return chance(random_) >= config_.failureProbability;
}

void SimulatedAdPlatform::ScheduleLoad(const std::shared_ptr<Ad>& ad, const std::string& kind,
                                       const std::string& unitId, const AdRequest& request,
                                       const std::string& pattern) {
  loads_.push_back({kind, unitId, request, requestConfiguration_});
  // The outcome is fixed when the load is asked, not when it is reported, so patterns follow
  // request order, and a load whose ad is destroyed still uses up its turn.
  const bool success = NextLoadSucceeds(kind, pattern);
  const AdError error = config_.loadError;
  const bool lateReports = config_.reportsAfterDestroy;
  // The report holds the ad until it runs; a destroyed ad hears nothing unless the simulation
  // plays the race of a report already on its way.
  After(config_.loadDelaySeconds, [ad, success, error, lateReports] {
    if (ad->destroyed() && !lateReports) return;
    ad->OnLoadReport(success, error);
  });
}

// A load asked at game time 10 with a delay of 2 is due at 12. `timed_` has no lock, unlike the
// queue behind Post(), so this belongs on the thread that dispatches.
void SimulatedAdPlatform::After(float seconds, std::function<void()> report) {
  timed_.push_back({Time::time + static_cast<double>(seconds), nextOrder_++, std::move(report)});
}

// DispatchEvents() calls this before it takes the queue, so reports posted here run in the same
// dispatch, after those already waiting.
void SimulatedAdPlatform::PostDueReports() {
  const double now = Time::time;
  std::vector<Timed> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  // A long frame can make several reports due together. At time 13, reports due at 12.5 (order 0),
  // 12 (order 1) and 12 (order 2) are posted as 1, 2, 0. The order number is needed because
  // std::sort does not keep equal elements in place.
  std::sort(due.begin(), due.end(),
            [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Timed& t : due) Post(std::move(t.report));
}

}  // namespace casita
