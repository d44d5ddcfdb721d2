// The rating prompt's two buttons and its closing hook.
#include "core/RateController.h"

#include "core/AndroidRate.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RateController);

void RateController::YesRate() {
  if (AndroidRate* rate = AndroidRate::Instance.get()) {
    rate->RateAndroid();
    return;
  }
  Log::Write("rate: no AndroidRate in the scene; nothing to ask the store");
}

void RateController::NoRate() {
  if (Animator* anim = GetComponent<Animator>()) anim->SetTrigger(kCloseTrigger);
  else Disable();  // no closing animation to wait for
}

void RateController::Disable() { gameObject().SetActive(false); }

void RateController::Reflect(Reflector& r) {
  r.Method("YesRate", &RateController::YesRate);
  r.Method("NoRate", &RateController::NoRate);
  r.Method("Disable", &RateController::Disable);
}

}  // namespace casita
