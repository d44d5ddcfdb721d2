// The easel's click: the fade shows the painting board over the room.
#include "minigames/OpenMinijuegoPintar.h"

#include "core/GameHudController.h"
#include "minigames/PaintMiniGameScript.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(OpenMinijuegoPintar);

void OpenMinijuegoPintar::OnClick() {
  GameHudController* hud = GameHudController::Instance.get();
  Transform* root = pmg ? pmg->transform().parent() : nullptr;
  if (!hud || !root) {
    Log::Write("paint: no HUD or no painting board to open");
    return;
  }
  hud->OpenFromMinigame(&root->gameObject());
}

void OpenMinijuegoPintar::Reflect(Reflector& r) { r.Field("pmg", pmg); }

}  // namespace casita
