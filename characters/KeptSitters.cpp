// The characters' and pets' records of a kept house: writing and removing them, the start that
// brings the characters and pets back, and the tidy-up that sends them home.
#include "characters/KeptSitters.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "characters/AnimalController.h"
#include "characters/AnimalSpawnZoneController.h"
#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "common/KeepHouse.h"
#include "common/NumberText.h"
#include "common/PrefKeys.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::KeptSitters {

namespace {

constexpr std::size_t kFieldCount = 5;
// The object names the selector and the carousel give, so that scripts and dumps find them.
constexpr const char* kCharacterObjectPrefix = "Character";
constexpr const char* kPetObjectPrefix = "Pet";

using Zone = Ref<Transform> RoomController::*;

// The index in the room list of the room whose `zone` is `parent`; -1 for none.
int RoomIndexOf(const RoomManager& rooms, const Transform* parent, Zone zone) {
  if (!parent) return -1;
  for (std::size_t i = 0; i < rooms.roomControllers.size(); ++i) {
    const RoomController* room = rooms.roomControllers[i].get();
    if (room && (room->*zone).get() == parent) return static_cast<int>(i);
  }
  return -1;
}

int CurrentRoomIndex() {
  const RoomManager* rooms = RoomManager::Instance.get();
  const GameHudController* hud = GameHudController::Instance.get();
  const RoomController* current = hud ? hud->currentRoom.get() : nullptr;
  if (!rooms || !current) return -1;
  for (std::size_t i = 0; i < rooms->roomControllers.size(); ++i)
    if (rooms->roomControllers[i].get() == current) return static_cast<int>(i);
  return -1;
}

int SeatIndex(const RoomController& room, const ChairController* seat) {
  if (!seat || !room.zonaChairs || seat->transform().parent() != room.zonaChairs.get()) return -1;
  return seat->transform().GetSiblingIndex();
}

void Write(const std::string& key, const SitterPlace& place) {
  PlayerPrefs::SetString(key, Text(place));
  PlayerPrefs::Save();
}

void Forget(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return;
  SitterPlace recorded;
  const int here = CurrentRoomIndex();
  if (Parse(PlayerPrefs::GetString(key, ""), recorded) && here >= 0 && recorded.room != here) return;
  PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
}

// ---- the start ---------------------------------------------------------------------------------

struct Record {
  int id = -1;
  std::string key;
  std::string text;
};

// The records under `prefix`, by id; keys whose id is not a number are logged and counted.
std::vector<Record> RecordsUnder(const std::vector<PrefEntry>& entries, const std::string& prefix, int& skipped) {
  std::vector<Record> out;
  for (const PrefEntry& entry : entries) {
    if (!entry.key.starts_with(prefix)) continue;
    int id = -1;
    if (!ParseDecimalInt(std::string_view(entry.key).substr(prefix.size()), id) || id < 0) {
      Log::Write("house: record " + entry.key + " names no character or pet; skipped");
      ++skipped;
      continue;
    }
    out.push_back({id, entry.key, entry.type == PrefType::String ? entry.stringValue : std::string()});
  }
  std::sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
  return out;
}

// The room a record names, with the zone it needs; nullptr (logged) when it is gone.
RoomController* RoomOfRecord(RoomManager& rooms, const Record& r, const SitterPlace& place, Zone zone) {
  RoomController* room = place.room >= 0 && place.room < static_cast<int>(rooms.roomControllers.size())
                             ? rooms.roomControllers[place.room].get()
                             : nullptr;
  if (!room || !(room->*zone)) {
    Log::Write("house: record " + r.key + " names room " + std::to_string(place.room) +
               ", which is not in the house; skipped");
    return nullptr;
  }
  return room;
}

// The seat a record names when it is there and nobody restored before has it; else nullptr
// (logged), and the sitter stands where it was.
ChairController* SeatOfRecord(const RoomController& room, const Record& r, const SitterPlace& place,
                              std::set<const ChairController*>& taken) {
  if (place.seat < 0) return nullptr;
  Transform* zone = room.zonaChairs.get();
  Transform* child = zone && place.seat < zone->childCount() ? zone->GetChild(place.seat) : nullptr;
  ChairController* seat = child ? child->gameObject().GetComponent<ChairController>() : nullptr;
  if (!seat) {
    Log::Write("house: seat " + std::to_string(place.seat) + " of record " + r.key +
               " is not in its room; it stands where it was");
    return nullptr;
  }
  if (taken.contains(seat) || !seat->attachable) {
    Log::Write("house: seat " + std::to_string(place.seat) + " of record " + r.key +
               " is taken; it stands where it was");
    return nullptr;
  }
  taken.insert(seat);
  return seat;
}

CharController* RestoreCharacter(RoomManager& rooms, GameHudController& hud, const Record& r,
                                 std::set<const ChairController*>& taken) {
  if (r.id >= static_cast<int>(hud.chararacters.size())) {
    Log::Write("house: record " + r.key + " names no character of the house; skipped");
    return nullptr;
  }
  SitterPlace place;
  if (!Parse(r.text, place)) {
    Log::Write("house: unreadable record " + r.key + " (\"" + r.text + "\"); skipped");
    return nullptr;
  }
  RoomController* room = RoomOfRecord(rooms, r, place, &RoomController::zonaSpawnInGameCharacters);
  if (!room) return nullptr;
  const Chararacter& record = hud.chararacters[r.id];
  const int type = static_cast<int>(record.charType);
  GameObject* pf = type >= 0 && type < static_cast<int>(hud.characterPfs.size()) ? hud.characterPfs[type].get() : nullptr;
  if (!pf) {
    Log::Write("house: no template for character " + std::to_string(r.id) + "'s type; record " + r.key + " skipped");
    return nullptr;
  }
  // Made as the selector makes a character, then taken into the room as a child's drag does.
  GameObject* copy = pf->world().Instantiate(*pf, room->zonaSpawnInGameCharacters.get());
  CharController* cc = copy ? copy->GetComponent<CharController>() : nullptr;
  if (!cc) {
    Log::Write("house: the template of character " + std::to_string(r.id) + " has no CharController; record " +
               r.key + " skipped");
    if (copy) Destroy(copy);
    return nullptr;
  }
  copy->name = kCharacterObjectPrefix + std::to_string(r.id);
  copy->transform().SetLocalScale({1, 1, 1});
  copy->transform().SetLocalPosition(place.local);
  // Its pictures wait for its room to show: decoding every restored character's would cost
  // the start more than the whole rest of it.
  cc->BuildWhenShown(record);
  cc->SettleAtRestore(SeatOfRecord(*room, r, place, taken));
  return cc;
}

// Gives `cc` back the item its hand held: the first item whose hand record names it and that
// the start put on the floor of the same room.
bool GiveBackHeldItem(const RoomManager& rooms, CharController& cc, const RoomController& room) {
  for (const Ref<ItemController>& ref : rooms.houseItems()) {
    ItemController* item = ref.get();
    if (!item || item->heldByAtRestore() != cc.charInfo.charId) continue;
    if (item->transform().parent() != room.zonaSpawnInGameItems.get()) continue;
    if (item->TakeIntoHandAtRestore(cc)) return true;
  }
  return false;
}

AnimalController* RestorePet(RoomManager& rooms, const AnimalSpawnZoneController* carousel, const Record& r,
                             std::set<const ChairController*>& taken) {
  if (!carousel || !carousel->animalBase) {
    Log::Write("house: no pet carousel to make pets from; record " + r.key + " skipped");
    return nullptr;
  }
  if (r.id >= carousel->numebrOfAnimals) {
    Log::Write("house: record " + r.key + " names no pet of the carousel; skipped");
    return nullptr;
  }
  SitterPlace place;
  if (!Parse(r.text, place)) {
    Log::Write("house: unreadable record " + r.key + " (\"" + r.text + "\"); skipped");
    return nullptr;
  }
  RoomController* room = RoomOfRecord(rooms, r, place, &RoomController::zonaSpawnInGameItems);
  if (!room) return nullptr;
  GameObject* go = carousel->world().Instantiate(*carousel->animalBase, room->zonaSpawnInGameItems.get());
  AnimalController* pet = go ? go->GetComponent<AnimalController>() : nullptr;
  if (!pet) {
    Log::Write("house: the pet template has no AnimalController; record " + r.key + " skipped");
    if (go) Destroy(go);
    return nullptr;
  }
  // Made as the carousel makes a pet, then adopted as a child's press adopts it.
  go->name = kPetObjectPrefix + std::to_string(r.id);
  pet->animalId = r.id;
  pet->inScene = true;
  pet->dontFallOnStart = true;  // the pet settles by its own rule below, never as an item
  SpriteRenderer* sr = pet->sr ? pet->sr.get() : go->GetComponent<SpriteRenderer>();
  if (sr) {
    sr->sortingLayerName = AnimalController::kRoomLayer;
    sr->maskInteraction = SpriteMaskInteraction::None;
  }
  pet->LoadPictureWhenShown();  // as a character's, its picture waits for its room to show
  go->transform().SetLocalPosition(place.local);
  pet->SettleAtRestore(SeatOfRecord(*room, r, place, taken));
  return pet;
}

}  // namespace

// ==== the records ===============================================================================

std::string CharacterKey(int charId) { return PrefKeys::kCharacterPlacePrefix + std::to_string(charId); }
std::string PetKey(int animalId) { return PrefKeys::kPetPlacePrefix + std::to_string(animalId); }

std::string Text(const SitterPlace& place) {
  return std::to_string(place.room) + "#" + FormatFloatG7(place.local.x) + "#" + FormatFloatG7(place.local.y) + "#" +
         FormatFloatG7(place.local.z) + "#" + std::to_string(place.seat);
}

bool Parse(std::string_view text, SitterPlace& out) {
  const auto parts = SplitText(text, '#');
  SitterPlace p;
  const bool ok = parts.size() == kFieldCount && ParseDecimalInt(parts[0], p.room) && p.room >= 0 &&
                  ParseCultureFloat(parts[1], p.local.x) && ParseCultureFloat(parts[2], p.local.y) &&
                  ParseCultureFloat(parts[3], p.local.z) && ParseDecimalInt(parts[4], p.seat) && p.seat >= -1;
  if (!ok) return false;
  out = p;
  return true;
}

void RecordCharacter(const CharController& character) {
  if (!KeepHouseOn()) return;
  const RoomManager* rooms = RoomManager::Instance.get();
  const Transform* parent = character.transform().parent();
  if (!rooms || !parent) return;
  const int charId = character.charInfo.charId;
  const int room = RoomIndexOf(*rooms, parent, &RoomController::zonaSpawnInGameCharacters);
  if (room < 0) {
    const GameHudController* hud = GameHudController::Instance.get();
    const Transform* slots = hud ? hud->zonaSpawnCharacters.get() : nullptr;
    if (slots && parent->parent() == slots) ForgetCharacter(charId);
    return;
  }
  const RoomController& r = *rooms->roomControllers[room];
  Write(CharacterKey(charId), {room, character.transform().localPosition(), SeatIndex(r, character.closestChair.get())});
}

void RecordPet(const AnimalController& pet) {
  if (!KeepHouseOn() || !pet.inScene) return;
  const RoomManager* rooms = RoomManager::Instance.get();
  if (!rooms) return;
  const int room = RoomIndexOf(*rooms, pet.transform().parent(), &RoomController::zonaSpawnInGameItems);
  if (room < 0) return;
  const RoomController& r = *rooms->roomControllers[room];
  Write(PetKey(pet.animalId), {room, pet.transform().localPosition(), SeatIndex(r, pet.closestChair.get())});
}

void ForgetCharacter(int charId) { Forget(CharacterKey(charId)); }
void ForgetPet(int animalId) { Forget(PetKey(animalId)); }

// ==== the start =================================================================================

Restored Restore(RoomManager& rooms, GameHudController& hud, const AnimalSpawnZoneController* carousel) {
  Restored done;
  const std::vector<PrefEntry> entries = PlayerPrefs::Entries();
  const std::vector<Record> characters = RecordsUnder(entries, PrefKeys::kCharacterPlacePrefix, done.skipped);
  const std::vector<Record> pets = RecordsUnder(entries, PrefKeys::kPetPlacePrefix, done.skipped);
  std::set<const ChairController*> taken;
  for (const Record& r : characters) {
    CharController* cc = RestoreCharacter(rooms, hud, r, taken);
    if (!cc) {
      ++done.skipped;
      continue;
    }
    ++done.characters;
    const int room = RoomIndexOf(rooms, cc->transform().parent(), &RoomController::zonaSpawnInGameCharacters);
    if (room >= 0 && GiveBackHeldItem(rooms, *cc, *rooms.roomControllers[room])) ++done.heldItems;
  }
  for (const Record& r : pets) {
    if (RestorePet(rooms, carousel, r, taken)) ++done.pets;
    else ++done.skipped;
  }
  Log::Write("house: kept house: " + std::to_string(done.characters) + " characters and " + std::to_string(done.pets) +
             " pets back, " + std::to_string(done.heldItems) + " items back in a hand, " + std::to_string(done.skipped) +
             " records skipped");
  return done;
}

// ==== the tidy-up ===============================================================================

int SendHome(RoomManager& rooms) {
  EventManager* events = EventManager::Instance.get();
  std::vector<GameObject*> leaving;
  for (const Ref<RoomController>& ref : rooms.roomControllers) {
    RoomController* room = ref.get();
    if (!room) continue;
    if (Transform* zone = room->zonaSpawnInGameCharacters.get()) {
      for (Transform* child : zone->children()) {
        CharController* cc = child->gameObject().GetComponent<CharController>();
        if (!cc || child->gameObject().IsPendingDestroy()) continue;
        // Off its seat as a press takes it off: a bed lets go of it, the seat is free.
        if (events) events->UnlinkFromChair.Raise(&cc->transform());
        if (ChairController* seat = cc->closestChair.get()) seat->attachable = true;
        cc->closestChair = nullptr;
        // What is still in its hand is not the house's (that went back first): it stays in the room.
        for (ItemController* held : child->gameObject().GetComponentsInChildren<ItemController>(true)) {
          if (!room->zonaSpawnInGameItems) break;
          held->transform().SetParent(room->zonaSpawnInGameItems.get(), true);
          held->attachedTo = nullptr;
          held->lastCollidedChar = nullptr;
        }
        leaving.push_back(&child->gameObject());
      }
    }
    if (Transform* zone = room->zonaSpawnInGameItems.get()) {
      for (Transform* child : zone->children()) {
        const AnimalController* pet = child->gameObject().GetComponent<AnimalController>();
        if (pet && pet->inScene && !child->gameObject().IsPendingDestroy()) leaving.push_back(&child->gameObject());
      }
    }
  }
  for (GameObject* go : leaving) {
    // Out of the room at once, so nothing of this frame finds it; destroyed at the frame's end
    // (a pet frees its seat then).
    go->SetActive(false);
    go->transform().SetParent(nullptr, false);
    Destroy(go);
  }
  for (const PrefEntry& entry : PlayerPrefs::Entries())
    if (entry.key.starts_with(PrefKeys::kCharacterPlacePrefix) || entry.key.starts_with(PrefKeys::kPetPlacePrefix))
      PlayerPrefs::DeleteKey(entry.key);
  return static_cast<int>(leaving.size());
}

}  // namespace casita::KeptSitters
