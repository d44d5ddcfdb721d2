// The mirror's press: the nearest character of the room, then the fade opens the mirror game.
#include "minigames/OpenMinijuegoEspejo.h"

#include "characters/CharController.h"
#include "core/GameHudController.h"
#include "minigames/PaintFacesMiniGame.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(OpenMinijuegoEspejo);

CharController* OpenMinijuegoEspejo::NearestCharacter(const Transform* zone, Vec3 at) {
  if (!zone) return nullptr;
  CharController* best = nullptr;
  float bestDistance = 0;
  for (Transform* child : zone->children()) {
    CharController* cc = child->gameObject().GetComponent<CharController>();
    if (!cc) continue;
    const float d = Vec3::Distance(child->position(), at);
    // Only a strictly nearer character replaces the best: on a tie the earlier one stays.
    if (!best || d < bestDistance) {
      best = cc;
      bestDistance = d;
    }
  }
  return best;
}

void OpenMinijuegoEspejo::OnPress() {
  GameHudController* hud = GameHudController::Instance.get();
  PaintFacesMiniGame* game = pfmg.get();
  if (!hud || !game) {
    Log::Write("mirror: no HUD or no mirror game to open");
    return;
  }
  CharController* nearest = NearestCharacter(hud->zonaSpawnInGameCharacters.get(), transform().position());
  if (!nearest) {
    Log::Write("mirror: nobody in the room");
    return;
  }
  game->charToChange = nearest;
  game->WarmPicturesFor(nearest->charInfo);
  hud->OpenFromMinigame(&game->gameObject());
}

void OpenMinijuegoEspejo::Reflect(Reflector& r) { r.Field("pfmg", pfmg); }

}  // namespace casita
