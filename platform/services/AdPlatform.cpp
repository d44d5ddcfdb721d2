// The report queue between the advertising platform and the main thread, and the choice of
// platform (the simulated one on the desktop).
#include "platform/services/AdPlatform.h"

#include "platform/log/Log.h"
#include "platform/services/SimulatedAdPlatform.h"

namespace casita {
namespace {

std::unique_ptr<AdPlatform>& Installed() {
  static std::unique_ptr<AdPlatform> platform;
  return platform;
}

}  // namespace

const std::string* AdRequest::Extra(const std::string& key) const {
  for (const auto& [k, v] : extras)
    if (k == key) return &v;
  return nullptr;
}

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

void AdPlatform::Post(std::function<void()> report) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(report));
}

void AdPlatform::DispatchEvents() {
  PostDueReports();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(queue_);
  }
  // Handlers may post again (a failed load retried at once); that waits for the next dispatch.
  for (auto& report : due)
    if (report) report();
}

AdPlatform& AdPlatform::Current() {
  auto& platform = Installed();
  if (!platform) {
    // No phone platform exists on the desktop; the simulated one stands in for it.
    Log::Write("ads: no advertising platform on this device, using the simulated one");
    platform = std::make_unique<SimulatedAdPlatform>();
  }
  return *platform;
}

void AdPlatform::Install(std::unique_ptr<AdPlatform> platform) { Installed() = std::move(platform); }

}  // namespace casita
