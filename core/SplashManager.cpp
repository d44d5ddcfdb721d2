// The title menu: music and switch picture when shown, and its three buttons.
#include "core/SplashManager.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/GameHudController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace casita {

// Runs the title menu from its showing to the start of play. Enabling it starts the music and
// draws the sound switch from the stored preference, which is read again after each toggle.
// PlayGame chooses a starting room and passes this panel and the room to the HUD, which makes the
// change.
CASITA_REGISTER_COMPONENT(SplashManager);

void SplashManager::OnEnable() {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlayMusic(clips->mainMenuMusic, 1.0f);
  RefreshSwitchPicture();
}

void SplashManager::RefreshSwitchPicture() {
  if (!volToggle) return;
  // With nothing stored the default 1 applies, so a first launch shows the sound as on.
  const bool on = PlayerPrefs::GetInt(GameHudController::PP_audioOnOff__________, 1) == 1;
  volToggle->sprite = on ? volOn : volOff;
}

void SplashManager::ToggleVolume() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleVolume();
  // Redrawn after the toggle, not before, so that the picture can follow the new state.
  RefreshSwitchPicture();
}

void SplashManager::OpenParental() {
  if (parental) parental->SetActive(true);
}

void SplashManager::PlayGame() {
  RoomManager* rooms = RoomManager::Instance.get();
  GameHudController* hud = GameHudController::Instance.get();
  // The list must not be empty, because its first entry is read next.
  if (!rooms || !hud || rooms->roomControllers.empty()) return;
  RoomController* first = rooms->roomControllers[0].get();
  // A kept house goes back to the room the child was last in.
  if (KeepHouseOn() && PlayerPrefs::HasKey(PrefKeys::kLastRoom)) {
    const int last = PlayerPrefs::GetInt(PrefKeys::kLastRoom, 0);
    // The stored number is an index into the room list, so it is checked before use: with five
    // rooms 0 to 4 are accepted, while -1 or 5 falls back to the first, as does an empty entry.
    if (last >= 0 && last < static_cast<int>(rooms->roomControllers.size()) && rooms->roomControllers[last])
      first = rooms->roomControllers[last].get();
    else
      Log::Write("house: last room " + std::to_string(last) + " is not in the room list; play starts in the first");
  }
  // The first entry can itself be an empty reference; the menu then stays up.
  if (!first) return;
  hud->OpenFromTo(&gameObject(), &first->gameObject());
}

void SplashManager::Reflect(Reflector& r) {
  r.Field("parental", parental);
  r.Field("volOn", volOn);
  r.Field("volOff", volOff);
  r.Field("volToggle", volToggle);
  r.Method("ToggleVolume", &SplashManager::ToggleVolume);
  r.Method("OpenParental", &SplashManager::OpenParental);
  r.Method("PlayGame", &SplashManager::PlayGame);
}

}  // namespace casita
