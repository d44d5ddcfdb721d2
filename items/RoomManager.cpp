// Rooms: warps, the recycling queue and the authoring pass over every item of the house.
#include "items/RoomManager.h"

#include <set>
#include <string>

#include "characters/AnimalSpawnZoneController.h"
#include "characters/KeptSitters.h"
#include "common/KeepHouse.h"
#include "common/NumberText.h"
#include "common/PrefKeys.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace casita {

// Keeps two lists: the queue of items waiting to come back and the items the house was loaded
// with. Awake walks the rooms to read where each item stands and then, for a kept house, moves
// items to their recorded places. Start clears the queue and restores the sitters, and Update
// returns queued items whose wait is over. Numbering, reading places and listing items share one
// walk, ForEachItemPlace, so they meet the items in the same order. WarpTo only hands a room to
// the HUD's fade; RoomController::OnEnable makes it current.
CASITA_REGISTER_COMPONENT(RoomManager);

ItemToRecycle::ItemToRecycle(ItemController* itemIn) : item(itemIn), startRecycleTime(Time::time) {}

void RoomManager::Start() {
  // Awake's restore has run before this line, which is why it passes the manager along as an
  // argument.
  Instance = this;
  itemsToRecycle.clear();
  // Characters and pets come back before the first frame, when every record of the HUD is
  // numbered and the carousel has published itself; the items came back at Awake.
  if (KeepHouseOn()) {
    if (GameHudController* hud = GameHudController::Instance.get())
      KeptSitters::Restore(*this, *hud, AnimalSpawnZoneController::Instance.get());
    else
      Log::Write("house: no HUD; the characters and pets of the kept house stay away");
  }
}

void RoomManager::WarpTo(int i) {
  if (i < 0 || i >= static_cast<int>(roomControllers.size())) return;
  RoomController* room = roomControllers[i].get();
  GameHudController* hud = GameHudController::Instance.get();
  if (!room || !hud) return;
  hud->OpenFadeForRoom(&room->gameObject());
}

void RoomManager::Update() {
  const float now = Time::time;
  // Goes from the back, so erasing entry i shifts only entries already looked at.
  for (std::size_t i = itemsToRecycle.size(); i-- > 0;) {
    ItemToRecycle& entry = itemsToRecycle[i];
    // The exact time counts: with recycleTime 10, an item queued at 42 comes back on the first
    // update at 52 or later.
    if (!(recycleTime <= now - entry.startRecycleTime)) continue;
    // An entry whose item no longer exists is simply dropped from the queue.
    if (ItemController* item = entry.item.get()) {
      item->gameObject().SetActive(true);
      item->ResetToInitalPos();
    }
    itemsToRecycle.erase(itemsToRecycle.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ==== the authoring pass ========================================================================

namespace {

// The position is relative to the item's parent, so it has meaning only with the zone and holder
// stored beside it. Call this while the item still sits under them.
void SetInitialPlace(ItemController& item, int zone, bool inHolder, int holder) {
  ItemSavedData& d = item.itemSavedData;
  d.intitialZonaId = zone;
  d.initialSavePoint = item.transform().localPosition();
  d.initialIsInItemHolder = inHolder;
  d.initialItemHolder = holder;
}

// Every item of the house in the pass's order: each room's loose items, then each holder's
// stored items. `onRoom`, `onItem(item, zone, inHolder, holderId)`, `onHolder(holder)` (before
// its items; it may renumber the holder).
template <class OnRoom, class OnItem, class OnHolder>
void ForEachItemPlace(const std::vector<Ref<RoomController>>& rooms, OnRoom onRoom, OnItem onItem, OnHolder onHolder) {
  for (const Ref<RoomController>& roomRef : rooms) {
    RoomController* room = roomRef.get();
    if (!room) continue;
    onRoom(*room);
    // The room's index among its siblings in the scene, which need not equal its index in `rooms`.
    const int zone = room->transform().GetSiblingIndex();
    if (room->zonaSpawnInGameItems)
      for (Transform* child : room->zonaSpawnInGameItems->children())
        if (ItemController* item = child->gameObject().GetComponent<ItemController>()) onItem(*item, zone, false, -1);
    if (!room->zonaItemHolder) continue;
    for (Transform* child : room->zonaItemHolder->children()) {
      ItemHolderController* holder = child->gameObject().GetComponent<ItemHolderController>();
      if (!holder) continue;
      // Must come before the stored items: itemHolderId is read afresh for each of them, so they
      // get the new number of a holder renumbered here.
      onHolder(*holder);
      if (holder->zonaItems)
        for (Transform* stored : holder->zonaItems->children())
          if (ItemController* item = stored->gameObject().GetComponent<ItemController>())
            onItem(*item, zone, true, holder->itemHolderId);
    }
  }
}

}  // namespace

// Both counters run on across rooms. If the first room has two loose items and one holder storing
// three, the loose ones get ids 0 and 1, the holder gets 0 and its items 2 to 4; the next room
// goes on with item 5 and holder 1.
void RoomManager::InitializeSavedDataOnItems() {
  int itemCounter = 0;
  int holderCounter = 0;
  ForEachItemPlace(
      roomControllers,
      [&](RoomController& room) {
        Log::Write(room.gameObject().name);
        if (room.zonaSpawnInGameItems)
          for (Transform* child : room.zonaSpawnInGameItems->children()) Log::Write(child->gameObject().name);
      },
      [&](ItemController& item, int zone, bool inHolder, int holder) {
        item.itemSavedData.itemId = itemCounter++;
        SetInitialPlace(item, zone, inHolder, holder);
      },
      [&](ItemHolderController& holder) { holder.itemHolderId = holderCounter++; });
}

void RoomManager::FillInitialPlaces() {
  // Emptied first, so that a repeated call does not list an item twice.
  houseItems_.clear();
  ForEachItemPlace(
      roomControllers, [](RoomController&) {},
      [&](ItemController& item, int zone, bool inHolder, int holder) {
        SetInitialPlace(item, zone, inHolder, holder);
        houseItems_.emplace_back(&item);
      },
      [](ItemHolderController&) {});
}

std::vector<ItemController*> RoomManager::AllItems() const {
  std::vector<ItemController*> items;
  ForEachItemPlace(
      roomControllers, [](RoomController&) {}, [&](ItemController& item, int, bool, int) { items.push_back(&item); },
      [](ItemHolderController&) {});
  return items;
}

void RoomManager::RestoreKeptHouse() {
  int placed = 0, skipped = 0;
  std::set<int> ids;
  // Collected first: an item put back moves to another zone, which the walk would meet again.
  for (ItemController* item : AllItems()) {
    // Noted for items without a record too, since the second pass asks only whether the id exists.
    ids.insert(item->itemSavedData.itemId);
    const SavedPlace place = item->RestoreLastSavedPlace(*this);
    if (place == SavedPlace::kSkipped) ++skipped;
    else if (place != SavedPlace::kNone) ++placed;
  }
  // Looks for records that no item claimed. A key with a known prefix passes only if the rest
  // parses as a number found in `ids`; otherwise it is logged and counted as skipped, and stays in
  // storage.
  for (const PrefEntry& entry : PlayerPrefs::Entries()) {
    for (const std::string* prefix : {&PrefKeys::kItemRecordPrefix, &PrefKeys::kHeldItemPrefix}) {
      if (!entry.key.starts_with(*prefix)) continue;
      int id = -1;
      if (ParseDecimalInt(std::string_view(entry.key).substr(prefix->size()), id) && ids.contains(id)) continue;
      Log::Write("house: record " + entry.key + " names no item of the house; skipped");
      ++skipped;
    }
  }
  Log::Write("house: kept house: " + std::to_string(placed) + " items back in place, " + std::to_string(skipped) +
             " records skipped");
}

void RoomManager::Awake() {
  // Has to run before the restore, which moves items: read afterwards, the kept places would
  // become the initial ones and recycled items would return there.
  FillInitialPlaces();
  if (KeepHouseOn()) RestoreKeptHouse();
}

void RoomManager::Reflect(Reflector& r) {
  r.Field("roomControllers", roomControllers);
  r.Field("recycleTime", recycleTime);
  r.RunTimeState(itemsToRecycle, houseItems_);  // the queue and the house's items of this run
  r.Method("InitializeSavedDataOnItems", &RoomManager::InitializeSavedDataOnItems);
}

}  // namespace casita
