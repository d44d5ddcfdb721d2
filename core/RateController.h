// The rating prompt panel (the HUD's `rate` object): "rate now" opens the year-of-birth gate,
// whose right year asks the store for its review flow and closes the prompt (nothing leaves a
// children's app without the gate); "not now" plays the panel's closing, and the end of that
// animation hides the panel.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

class RateController : public Behaviour {
  CASITA_COMPONENT(RateController)

 public:
  static constexpr const char* kCloseTrigger = "close";

  Ref<GameObject> gate;  // the parents' gate (a ParentalController) in front of the store

  void AskGate();  // "rate now": the gate, then YesRate and the closing once it is passed
  void YesRate();
  void NoRate();
  void Disable();  // hook at the end of the closing animation

  void Reflect(Reflector& r) override;
};

}  // namespace casita
