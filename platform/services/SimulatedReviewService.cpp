// Simulated review operations that end on the game clock, and the choice of review service.
#include "platform/services/SimulatedReviewService.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace casita {
namespace {

constexpr const char* kSimulatedToken = "simulated-review-info";

// Ends `seconds` of game time after it was made, with the given error (and token).
template <class Base>
class TimedOperation final : public Base {
 public:
  TimedOperation(float seconds, ReviewErrorCode error) : due_(Time::time + static_cast<double>(seconds)) {
    this->error_ = error;
  }
  bool isDone() const override { return Time::time >= due_; }
  void SetToken(std::string token) {
    if constexpr (std::is_base_of_v<ReviewFlowRequest, Base>) this->info_.token = std::move(token);
  }

 private:
  double due_;
};

}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

std::unique_ptr<ReviewManager> ReviewManager::Create() {
  Log::Write("review: no store review service on this device, using the simulated one");
  return std::make_unique<SimulatedReviewService>();
}

std::shared_ptr<ReviewFlowRequest> SimulatedReviewService::RequestReviewFlow() {
  ++requests;
  auto op = std::make_shared<TimedOperation<ReviewFlowRequest>>(config.requestSeconds, config.requestError);
  if (config.requestError == ReviewErrorCode::NoError) op->SetToken(kSimulatedToken);
  return op;
}

std::shared_ptr<ReviewOperation> SimulatedReviewService::LaunchReviewFlow(const PlayReviewInfo& info) {
  ++launches;
  // A flow can only be launched with a token the request gave.
  const ReviewErrorCode error =
      info.token != kSimulatedToken ? ReviewErrorCode::ErrorLaunchingFlow : config.launchError;
  return std::make_shared<TimedOperation<ReviewOperation>>(config.launchSeconds, error);
}

}  // namespace casita
