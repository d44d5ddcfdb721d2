// The app store's in-app review service: request a review flow (an operation that ends with an
// error code and, on success, a review-info token), then launch the flow with that token (an
// operation that ends with an error code). Both are AsyncOperations that routines co_await.
//
// There is no store on the desktop: ReviewManager::Create() makes the simulated one
// (SimulatedReviewService.h) and says so in the log.
#pragma once

#include <memory>
#include <string>

#include "platform/routine/Routine.h"

namespace casita {

enum class ReviewErrorCode {
  NoError = 0,
  PlayStoreNotFound = 1,
  ErrorRequestingFlow = 2,
  ErrorLaunchingFlow = 3,
};

// "NoError", "PlayStoreNotFound", ...
const char* ReviewErrorCodeName(ReviewErrorCode code);

struct PlayReviewInfo {
  std::string token;
};

class ReviewOperation : public AsyncOperation {
 public:
  ReviewErrorCode Error() const { return error_; }

 protected:
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
};

class ReviewFlowRequest : public ReviewOperation {
 public:
  // The token, once done without an error.
  const PlayReviewInfo& GetResult() const { return info_; }

 protected:
  PlayReviewInfo info_;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& info) = 0;

  // The store's review service of this device, or the simulated one where there is none.
  static std::unique_ptr<ReviewManager> Create();
};

}  // namespace casita
