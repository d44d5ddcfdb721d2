// The advertising platform of the desktop build and the tests. Everything runs on the game
// clock: initialisation completes after a set delay, each load reports after a set delay and
// succeeds or fails by a fixed pattern or a seeded probability. A shown interstitial covers the
// screen with a card whose close button closes it at once (template "AdInterstitial"); a shown
// banner is a strip at the top or bottom (template "AdBanner"). It records what it was asked, so
// tests can check the configuration and every request.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/services/AdPlatform.h"

namespace casita {

class GameObject;

struct SimulatedAdConfig {
  float initDelaySeconds = 1.0f;  // game seconds from Initialize to its completion
  float loadDelaySeconds = 2.0f;  // game seconds from LoadAd to its report
  // Outcome of each load in turn: 'S' succeeds, 'F' fails; once used up the pattern starts over
  // ("SF" -> success, failure, success, ...). Empty: failureProbability decides each load.
  std::string interstitialPattern{};
  std::string bannerPattern{};
  float failureProbability = 0;  // 0..1, drawn from a generator of the simulation's own
  std::uint32_t seed = 1;
  AdError loadError{3, "No fill."};
  AdSize bannerSize{1920, 110};  // full width of the reference screen, in canvas units
  // A real platform may already have a report on its way when the ad is destroyed; true lets
  // such reports (loads that were under way) still arrive.
  bool reportsAfterDestroy = false;
};

class SimulatedAdPlatform final : public AdPlatform {
 public:
  static constexpr const char* kInterstitialTemplate = "AdInterstitial";
  static constexpr const char* kBannerTemplate = "AdBanner";

  struct LoadRecord {
    std::string kind;  // "interstitial" or "banner"
    std::string unitId;
    AdRequest request;
    AdRequestConfiguration configuration;  // in force when the load was asked
  };

  explicit SimulatedAdPlatform(SimulatedAdConfig config = {});
  ~SimulatedAdPlatform() override;

  // ---- AdPlatform ----
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  AdSize AnchoredAdaptiveBannerSizeFullWidth() const override { return config_.bannerSize; }
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  // ---- what it was asked ----
  const SimulatedAdConfig& config() const { return config_; }
  const AdRequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
  int initializeCalls() const { return initializeCalls_; }
  const std::vector<LoadRecord>& loads() const { return loads_; }
  int interstitialsShown() const { return interstitialsShown_; }

  // ---- used by its ads ----
  class Ad;
  // Decides the next load's outcome and reports it after the load delay to `ad`.
  void ScheduleLoad(const std::shared_ptr<Ad>& ad, const std::string& kind, const std::string& unitId,
                    const AdRequest& request, const std::string& pattern);
  void NoteInterstitialShown() { ++interstitialsShown_; }
  void Forget(Ad* ad);

 protected:
  void PostDueReports() override;

 private:
  struct Timed {
    double due = 0;
    std::uint64_t order = 0;
    std::function<void()> report;
  };
  void After(float seconds, std::function<void()> report);
  bool NextLoadSucceeds(const std::string& kind, const std::string& pattern);

  SimulatedAdConfig config_;
  AdRequestConfiguration requestConfiguration_;
  std::mt19937 random_;
  std::vector<Timed> timed_;
  std::uint64_t nextOrder_ = 0;
  int initializeCalls_ = 0;
  int interstitialsShown_ = 0;
  std::size_t interstitialLoads_ = 0, bannerLoads_ = 0;
  std::vector<LoadRecord> loads_;
  std::vector<Ad*> ads_;  // live ads, told when the platform goes away
};

}  // namespace casita
