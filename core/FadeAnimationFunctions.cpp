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

void FadeAnimationFunctions::Disable() {
  gameObject().SetActive(false);
  // Turned off and on again, a guard still up from an earlier fade counts from now.
  if (GameObject* guard = tapGuard.get()) {
    guard->SetActive(false);
    guard->SetActive(true);
  }
}

void FadeAnimationFunctions::Reflect(Reflector& r) {
  r.Field("tapGuard", tapGuard);
  r.Method("ChangeLayer", &FadeAnimationFunctions::ChangeLayer);
  r.Method("Disable", &FadeAnimationFunctions::Disable);
}

}  // namespace casita
