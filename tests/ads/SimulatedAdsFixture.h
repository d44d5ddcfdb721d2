// Fixture for suites that run the ad manager: a TestWorld with a fresh simulated advertising
// platform of the test's own configuration (installed for the test, removed after it), a pinned
// device id, and an Ads component made on request.
#pragma once

#include <memory>

#include "ads/Ads.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SimulatedAdPlatform.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace casita::test {

class SimulatedAdsWorld : public TestWorld {
 protected:
  static constexpr const char* kDeviceId = "  3f2a9c0b-dead-beef  ";

  SimulatedAdsWorld() {
    DeviceInfo::uniqueIdOverride = kDeviceId;
    ServiceSettings::adsOn = false;
    UsePlatform({});
  }
  ~SimulatedAdsWorld() override {
    world.reset();
    AdPlatform::Install(nullptr);
    DeviceInfo::ClearOverrides();
    ServiceSettings::adsOn = false;
  }

  // Replaces the platform; call before MakeAds.
  void UsePlatform(SimulatedAdConfig config) {
    auto p = std::make_unique<SimulatedAdPlatform>(std::move(config));
    platform = p.get();
    AdPlatform::Install(std::move(p));
  }

  // An Ads object with interstitials on, after `init` has set its fields.
  template <class F>
  Ads* MakeAds(F&& init) {
    GameObject* go = Make("Ads");
    return Add<Ads>(go, [&](Ads& a) {
      a.useInterstitial = true;
      init(a);
    });
  }
  Ads* MakeAds() {
    return MakeAds([](Ads&) {});
  }

  // Steps until the game clock reads at least `t` seconds.
  void StepUntil(float t) {
    if (Time::time < t) StepSeconds(t - Time::time);
  }

  SimulatedAdPlatform* platform = nullptr;
};

}  // namespace casita::test
