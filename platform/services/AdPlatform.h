// The mobile advertising platform as the ad manager sees it: a request configuration (audience
// tag, test devices), initialisation, ad requests with extras, banners and interstitials with
// their load and show events. The platform may report from any thread; its reports wait in a
// queue until DispatchEvents() runs them on the main thread (the ad manager calls it each frame).
//
// There is no real platform on the desktop: Current() falls back to the simulated one
// (SimulatedAdPlatform.h) and says so in the log.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace casita {

// ==== types ===================================================================================

enum class ChildDirectedTag { Unspecified = 0, False = 1, True = 2 };

struct AdRequestConfiguration {
  ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;
  std::vector<std::string> testDeviceIds{};
};

struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;

  void AddExtra(std::string key, std::string value) { extras.emplace_back(std::move(key), std::move(value)); }
  // The value of an extra, nullptr when the request has none under `key`.
  const std::string* Extra(const std::string& key) const;
};

struct AdSize {
  int width = 0;  // density-independent pixels
  int height = 0;
};

enum class AdPosition { Top = 0, Bottom = 1 };

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;  // "Code: 3, Message: No fill."
};

// What an ad reports. Handlers run on the main thread, from DispatchEvents().
struct AdEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Takes the banner off the screen for good; no event comes after it.
  virtual void Destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded interstitial over the whole screen; showing consumes it.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  AdEvents events;
};

// ==== the platform ============================================================================

class AdPlatform {
 public:
  virtual ~AdPlatform() = default;

  // Applies to every later request.
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  // `onComplete` runs (from DispatchEvents) once the platform is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // The anchored adaptive banner size for the current orientation at the full screen width.
  virtual AdSize AnchoredAdaptiveBannerSizeFullWidth() const = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;

  // Runs the reports that are due, in the order they were made. Main thread only.
  void DispatchEvents();
  // Queues a report; safe from any thread.
  void Post(std::function<void()> report);

  // The platform in use: the one installed, else a real one, else the simulated one.
  static AdPlatform& Current();
  // Installs a platform (tests); nullptr goes back to choosing one at the next Current().
  static void Install(std::unique_ptr<AdPlatform> platform);

 protected:
  // Called by DispatchEvents before the queue runs: a platform that keeps timed reports of its
  // own posts the due ones here.
  virtual void PostDueReports() {}

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace casita
