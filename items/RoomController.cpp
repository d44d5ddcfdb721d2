// A room entering play: game music, and its zones copied into the HUD.
#include "items/RoomController.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/GameHudController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

// Makes a room current by pushing its state outward when it is enabled. OnEnable asks for the
// music, copies the zone references into the HUD, then names this room as the current one. Other
// code, such as PapeleraController::OfCurrentRoom, reads the HUD's copies and need not know the
// room.
CASITA_REGISTER_COMPONENT(RoomController);

void SpecificZones::Reflect(Reflector& r) {
  r.Field("name", name);
  r.Field("zone", zone);
}

void RoomController::OnEnable() {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlayMusic(clips->gameMusicClip, 1.0f);
  GameHudController* hud = GameHudController::Instance.get();
  // The music has already been asked for; without a HUD only the zones and the last-room record
  // are skipped.
  if (!hud) {
    Log::Write("rooms: no HUD, room " + gameObject().name + " cannot become current");
    return;
  }
  // Empty zones are copied too, so a room without a bin clears the previous room's bin from the
  // HUD.
  hud->zonaSpawnInGameCharacters = zonaSpawnInGameCharacters;
  hud->zonaSpawnInGameItems = zonaSpawnInGameItems;
  hud->zonaItemHolder = zonaItemHolder;
  hud->zonaChairs = zonaChairs;
  hud->zonaFloorAnchor = zonaFloorAnchor;
  hud->zonaStaticItems = zonaStaticItems;
  hud->zonaPapelera = zonaPapelera;
  hud->currentRoom = this;
  // A kept house starts play again in the room the child was last in.
  if (KeepHouseOn()) {
    PlayerPrefs::SetInt(PrefKeys::kLastRoom, transform().GetSiblingIndex());
    // Saved at once, so the record does not depend on a later save.
    PlayerPrefs::Save();
  }
}

void RoomController::Reflect(Reflector& r) {
  r.Field("zonaSpawnInGameCharacters", zonaSpawnInGameCharacters);
  r.Field("zonaSpawnInGameItems", zonaSpawnInGameItems);
  r.Field("zonaItemHolder", zonaItemHolder);
  r.Field("zonaChairs", zonaChairs);
  r.Field("zonaFloorAnchor", zonaFloorAnchor);
  r.Field("zonaStaticItems", zonaStaticItems);
  r.Field("zonaPapelera", zonaPapelera);
  r.Field("specificZones", specificZones);
}

}  // namespace casita
