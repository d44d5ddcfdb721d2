// The fade overlay's two animation hooks.
#include "core/FadeAnimationFunctions.h"

#include "core/GameHudController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(FadeAnimationFunctions);

void FadeAnimationFunctions::ChangeLayer() {
  if (GameHudController* hud = GameHudController::Instance.get()) hud->ChangeFade();
}

void FadeAnimationFunctions::Disable() { gameObject().SetActive(false); }

void FadeAnimationFunctions::Reflect(Reflector& r) {
  r.Method("ChangeLayer", &FadeAnimationFunctions::ChangeLayer);
  r.Method("Disable", &FadeAnimationFunctions::Disable);
}

}  // namespace casita
