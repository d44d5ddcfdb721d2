// Asks the app store's in-app review service for its review flow: request a flow, then launch
// it. When either step fails, the app's page in the store opens instead. Published in
// `Instance`; a second one removes itself before its first frame.
#pragma once

#include <memory>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita {

class ReviewManager;

class AndroidRate : public Behaviour {
  CASITA_COMPONENT(AndroidRate)

 public:
  AndroidRate();
  ~AndroidRate() override;

  static inline Ref<AndroidRate> Instance;
  std::shared_ptr<ReviewManager> _reviewManager;
  std::string androidRateUrl;
  bool androidRateRequested = false;

  void RateAndroid();

  void Start() override;
  void Reflect(Reflector& r) override;

 private:
  Routine RequestReview();
  void OpenStorePage();
};

}  // namespace casita
