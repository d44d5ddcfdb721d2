// The back key: finds what is in front and takes one step back from it.
#include "core/BackKey.h"

#include "core/GameHudController.h"
#include "core/RateController.h"
#include "items/RoomController.h"
#include "minigames/MiniGamePanel.h"
#include "parental/ParentalController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/ui/Button.h"

namespace casita {

// Polls the Escape key each frame and takes at most one step back per press. GoBack tests the
// layers in a fixed order, from advertisements down to the room, and returns at the first that
// applies, so a room is left only when none of the earlier tests caught the key. The HUD instance
// supplies the fade, prompt, selector and room; the other layers are looked up in the world.
CASITA_REGISTER_COMPONENT(BackKey);

namespace {

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

void BackKey::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) GoBack();
}

BackKey::Step BackKey::GoBack() {
  World& w = world();
  // Things that read the key themselves: an advertisement and the parents' panels.
  for (const SimulatedAdOverlay* ad : w.FindObjectsOfType<SimulatedAdOverlay>())
    if (ad->closesOnBackKey) return Step::LeftToItsOwner;
  // Finding a single ParentalController is enough to leave the key alone, whereas an advertisement
  // must also have `closesOnBackKey` set.
  if (!w.FindObjectsOfType<ParentalController>().empty()) return Step::LeftToItsOwner;
  GameHudController* hud = GameHudController::Instance.get();
  if (!hud) return Step::Nothing;
  if (Shown(hud->fade.get())) return Step::Nothing;  // a switch is under way: let it finish
  // A prompt that is shown but carries no RateController does not stop the search; the tests below
  // still run.
  if (GameObject* prompt = hud->rate.get(); Shown(prompt))
    if (auto* rc = prompt->GetComponent<RateController>()) {
      Log::Write("back: rating prompt");
      rc->NoRate();
      return Step::ClosedRatePrompt;
    }
  for (MiniGamePanel* panel : w.FindObjectsOfType<MiniGamePanel>()) {
    Log::Write("back: mini-game " + panel->gameObject().name);
    panel->Close();
    return Step::ClosedMiniGame;
  }
  const bool stripOpen = Shown(hud->zonaScrollIconosPersonajes.get());
  if (hud->cameraStatus || stripOpen) {
    Log::Write("back: character selector");
    if (hud->cameraStatus) hud->CloseCamera();
    // This call is a toggle, so it is made only when the strip was seen open; with just the camera
    // panel open it would bring the strip up.
    if (stripOpen) hud->OpenCloseCharSelector();
    return Step::ClosedSelector;
  }
  // A current room that is inactive in the hierarchy counts as no room, and the key then does
  // nothing.
  if (const RoomController* room = hud->currentRoom.get(); room && room->gameObject().activeInHierarchy()) {
    Log::Write("back: to the title menu");
    hud->OpenMainMenu();
    return Step::WentToTitle;
  }
  return Step::Nothing;
}

void BackKey::Reflect(Reflector&) {}

}  // namespace casita
