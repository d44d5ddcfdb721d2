// The review routine over the store's review service, with the store page as the fallback.
#include "core/AndroidRate.h"

#include "common/OutboundLinks.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ReviewService.h"
#include "platform/services/UrlOpener.h"

namespace casita {

// Runs the store's review flow as a routine and falls back to the app's store page when either
// step reports an error. Start publishes the component and creates the review manager, RateAndroid
// starts nothing while that manager is missing, and RequestReview then waits for the request and
// the launch in turn. Both failure branches end in OpenStorePage.
CASITA_REGISTER_COMPONENT(AndroidRate);

AndroidRate::AndroidRate() : androidRateUrl(OutboundLinks::kStoreAppDetails) {}
AndroidRate::~AndroidRate() = default;

void AndroidRate::Start() {
  if (Instance && Instance.get() != this) {
    // Leaving here keeps the published instance in place and the copy's `_reviewManager` null,
    // which is what RateAndroid tests.
    world().Destroy(this);
    return;
  }
  Instance = this;
  _reviewManager = ReviewManager::Create();
}

void AndroidRate::RateAndroid() {
  if (!_reviewManager) {
    // Asked before its first frame (or on the copy that removed itself): nothing to ask yet.
    Log::Write("rate: the review service is not ready");
    return;
  }
  StartCoroutine(RequestReview());
}

Routine AndroidRate::RequestReview() {
  Log::Write("rate: asking the store for a review");
  androidRateRequested = true;
  // The local shared pointer keeps the manager alive across the waits below, whatever happens to
  // the member meanwhile.
  std::shared_ptr<ReviewManager> manager = _reviewManager;
  std::shared_ptr<ReviewFlowRequest> request = manager->RequestReviewFlow();
  // What is awaited is a base-class copy; `request` keeps the typed pointer, so that Error and
  // GetResult can be read after the wait.
  co_await std::shared_ptr<AsyncOperation>(request);
  if (request->Error() != ReviewErrorCode::NoError) {
    Log::Write(std::string("Android Request flow operation error: ") + ReviewErrorCodeName(request->Error()));
    OpenStorePage();
    co_return;
  }
  const PlayReviewInfo info = request->GetResult();
  co_await NextFrame{};
  std::shared_ptr<ReviewOperation> launch = manager->LaunchReviewFlow(info);
  co_await std::shared_ptr<AsyncOperation>(launch);
  if (launch->Error() != ReviewErrorCode::NoError) {
    Log::Write(std::string("Android Request launch operation error: ") + ReviewErrorCodeName(launch->Error()));
    OpenStorePage();
    co_return;
  }
  androidRateRequested = false;
}

void AndroidRate::OpenStorePage() {
  // The package id is appended with no separator, so `androidRateUrl` has to end exactly where the
  // id belongs.
  const std::string address = androidRateUrl + DeviceInfo::PackageIdentifier();
  if (!address.empty()) UrlOpener::Open(address);
}

void AndroidRate::Reflect(Reflector& r) {
  r.Field("androidRateRequested", androidRateRequested);
  r.Field("androidRateUrl", androidRateUrl);
  r.RunTimeState(_reviewManager);
  r.Method("RateAndroid", &AndroidRate::RateAndroid);
}

}  // namespace casita
