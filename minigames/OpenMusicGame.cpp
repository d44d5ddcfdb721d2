// The instrument's press: the fade shows the keyboard over the room.
#include "minigames/OpenMusicGame.h"

#include "core/GameHudController.h"
#include "minigames/MusicMiniGameManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Answers a press by handing the keyboard's root object to the HUD, which opens it.
CASITA_REGISTER_COMPONENT(OpenMusicGame);

void OpenMusicGame::OnPress() {
  GameHudController* hud = GameHudController::Instance.get();
  // The root is the manager's parent, the same object that LoadMainMenu hides on leaving; a
  // manager without a parent counts as no keyboard.
  Transform* root = musicManager ? musicManager->transform().parent() : nullptr;
  if (!hud || !root) {
    Log::Write("music: no HUD or no keyboard to open");
    return;
  }
  hud->OpenFromMinigame(&root->gameObject());
}

void OpenMusicGame::Reflect(Reflector& r) { r.Field("musicManager", musicManager); }

}  // namespace casita
