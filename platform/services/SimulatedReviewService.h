// The review service of the desktop build and the tests: each operation finishes after a set
// number of game seconds, and the request or the launch can be made to fail with a chosen error
// code. It counts what it was asked, so tests can tell whether a flow was launched.
#pragma once

#include "platform/services/ReviewService.h"

namespace casita {

struct SimulatedReviewConfig {
  float requestSeconds = 0.5f;  // game seconds until the request flow ends
  float launchSeconds = 1.0f;   // game seconds until the launched flow ends
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
};

class SimulatedReviewService final : public ReviewManager {
 public:
  // What every simulated service made from now on uses, and what they were asked so far (all
  // instances together: the game makes one, tests read the counts).
  static inline SimulatedReviewConfig config;
  static inline int requests = 0;
  static inline int launches = 0;
  static void Reset() {
    config = {};
    requests = 0;
    launches = 0;
  }

  std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& info) override;
};

}  // namespace casita
