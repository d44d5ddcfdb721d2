// The rating prompt panel (the HUD's `rate` object): "yes" asks the store for its review flow,
// "no" plays the panel's closing, and the end of that animation hides the panel.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class RateController : public Behaviour {
  CASITA_COMPONENT(RateController)

 public:
  static constexpr const char* kCloseTrigger = "close";

  void YesRate();
  void NoRate();
  void Disable();  // hook at the end of the closing animation

  void Reflect(Reflector& r) override;
};

}  // namespace casita
