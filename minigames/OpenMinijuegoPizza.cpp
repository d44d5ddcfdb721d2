// The pizza station's click: the fade shows the pizza maker over the room.
#include "minigames/OpenMinijuegoPizza.h"

#include "core/GameHudController.h"
#include "minigames/PizzaMiniGameManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(OpenMinijuegoPizza);

void OpenMinijuegoPizza::OnClick() {
  GameHudController* hud = GameHudController::Instance.get();
  Transform* root = pizza ? pizza->transform().parent() : nullptr;
  if (!hud || !root) {
    Log::Write("pizza: no HUD or no pizza maker to open");
    return;
  }
  hud->OpenFromMinigame(&root->gameObject());
}

void OpenMinijuegoPizza::Reflect(Reflector& r) { r.Field("pizza", pizza); }

}  // namespace casita
