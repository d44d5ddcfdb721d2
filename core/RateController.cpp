// The rating prompt's two buttons and its closing hook.
#include "core/RateController.h"

#include "core/AndroidRate.h"
#include "parental/ParentalController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Puts the gate between "rate now" and the store. AskGate leaves a callback on the gate and shows
// it; once run, the callback calls YesRate, then NoRate to close the prompt. NoRate triggers the
// closing animation, whose end hook is Disable, or hides the panel directly.
CASITA_REGISTER_COMPONENT(RateController);

void RateController::AskGate() {
  GameObject* g = gate.get();
  ParentalController* pc = g ? g->GetComponent<ParentalController>() : nullptr;
  if (!pc) {
    // Without a gate nothing may leave the app from here.
    Log::Write("rate: no gate in front of the store; rating is left to the parents' area");
    return;
  }
  // The callback outlives this call, so it holds a Ref and tests it in case the prompt is gone by
  // then.
  const Ref<RateController> self(this);
  pc->onPassed = [self] {
    if (!self) return;
    self->YesRate();
    self->NoRate();
  };
  g->SetActive(true);
}

void RateController::YesRate() {
  if (AndroidRate* rate = AndroidRate::Instance.get()) {
    rate->RateAndroid();
    return;
  }
  // The callback still goes on to NoRate, so the prompt closes even when nothing was asked.
  Log::Write("rate: no AndroidRate in the scene; nothing to ask the store");
}

void RateController::NoRate() {
  if (Animator* anim = GetComponent<Animator>()) anim->SetTrigger(kCloseTrigger);
  else Disable();  // no closing animation to wait for
}

void RateController::Disable() { gameObject().SetActive(false); }

void RateController::Reflect(Reflector& r) {
  r.Field("gate", gate);
  r.Method("AskGate", &RateController::AskGate);
  r.Method("YesRate", &RateController::YesRate);
  r.Method("NoRate", &RateController::NoRate);
  r.Method("Disable", &RateController::Disable);
}

}  // namespace casita
