// Rooms: warps, the recycling queue and the authoring pass over every item of the house.
#include "items/RoomManager.h"

#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RoomManager);

ItemToRecycle::ItemToRecycle(ItemController* itemIn) : item(itemIn), startRecycleTime(Time::time) {}

void RoomManager::Start() {
  Instance = this;
  itemsToRecycle.clear();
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
  for (std::size_t i = itemsToRecycle.size(); i-- > 0;) {
    ItemToRecycle& entry = itemsToRecycle[i];
    if (!(recycleTime <= now - entry.startRecycleTime)) continue;
    if (ItemController* item = entry.item.get()) {
      item->gameObject().SetActive(true);
      item->ResetToInitalPos();
    }
    itemsToRecycle.erase(itemsToRecycle.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ==== the authoring pass ========================================================================

namespace {

void SetInitialPlace(ItemController& item, int zone, bool inHolder, int holder, int& itemCounter) {
  ItemSavedData& d = item.itemSavedData;
  d.itemId = itemCounter++;
  d.intitialZonaId = zone;
  d.initialSavePoint = item.transform().localPosition();
  d.initialIsInItemHolder = inHolder;
  d.initialItemHolder = holder;
}

}  // namespace

void RoomManager::InitializeSavedDataOnItems() {
  int itemCounter = 0;
  int holderCounter = 0;
  for (const Ref<RoomController>& roomRef : roomControllers) {
    RoomController* room = roomRef.get();
    if (!room) continue;
    Log::Write(room->gameObject().name);
    const int zone = room->transform().GetSiblingIndex();
    if (room->zonaSpawnInGameItems)
      for (Transform* child : room->zonaSpawnInGameItems->children()) {
        Log::Write(child->gameObject().name);
        if (ItemController* item = child->gameObject().GetComponent<ItemController>())
          SetInitialPlace(*item, zone, false, -1, itemCounter);
      }
    if (!room->zonaItemHolder) continue;
    for (Transform* child : room->zonaItemHolder->children()) {
      ItemHolderController* holder = child->gameObject().GetComponent<ItemHolderController>();
      if (!holder) continue;
      holder->itemHolderId = holderCounter;
      if (holder->zonaItems)
        for (Transform* stored : holder->zonaItems->children())
          if (ItemController* item = stored->gameObject().GetComponent<ItemController>())
            SetInitialPlace(*item, zone, true, holderCounter, itemCounter);
      ++holderCounter;
    }
  }
}

void RoomManager::Reflect(Reflector& r) {
  r.Field("roomControllers", roomControllers);
  r.Field("recycleTime", recycleTime);
  r.Method("InitializeSavedDataOnItems", &RoomManager::InitializeSavedDataOnItems);
}

}  // namespace casita
