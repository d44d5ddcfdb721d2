// The selector's group button.
#include "characters/CharTypeMenuButton.h"

#include "core/GameHudController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Passes this button's type and ids to the HUD singleton's SelectChar when OpenCharTypes runs, a
// method that reflection exposes by name beside the two fields. With no HUD, it logs and changes
// nothing.
CASITA_REGISTER_COMPONENT(CharTypeMenuButton);

void CharTypeMenuButton::OpenCharTypes() {
  GameHudController* hud = GameHudController::Instance.get();
  if (!hud) {
    Log::Write("characters: no HUD to fill the selector");
    return;
  }
  hud->SelectChar(charType, charId);
}

void CharTypeMenuButton::Reflect(Reflector& r) {
  r.Field("charType", charType);
  r.Field("charId", charId);
  r.Method("OpenCharTypes", &CharTypeMenuButton::OpenCharTypes);
}

}  // namespace casita
