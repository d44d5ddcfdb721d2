// The row of rooms: moves the player from room to room through the HUD's fade, puts queued items
// back at their initial places after a delay, and carries the authoring pass that numbers every
// item and holder of the house. An item's initial place is where the house's files put it (its
// room, its holder, its local position): it is read off the loaded house, never stored twice.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace casita {

class ItemController;
class RoomController;

// An item waiting in the recycling queue, stamped with the time it was queued.
struct ItemToRecycle {
  Ref<ItemController> item;
  float startRecycleTime = 0;  // game seconds since start
  explicit ItemToRecycle(ItemController* itemIn);
};

class RoomManager : public Behaviour {
  CASITA_COMPONENT(RoomManager)

 public:
  static inline Ref<RoomManager> Instance;

  std::vector<Ref<RoomController>> roomControllers;  // entry 0: where play starts
  float recycleTime = 10;                            // seconds an item waits in the queue
  std::vector<ItemToRecycle> itemsToRecycle;

  // Fades from the current room to room `i`; an index outside the list does nothing.
  void WarpTo(int i);
  // The authoring pass: ids for every item and holder, room by room, and the items' initial
  // places. Run on a loaded main scene by tools/InitSavedData.cpp, never by the running game.
  void InitializeSavedDataOnItems();
  // Every item's initial place (room, holder, local position) from where it stands now; ids are
  // left as loaded. Awake does it once, while the house is as its files put it.
  void FillInitialPlaces();
  // The start of a kept house: every item where its records say (ItemController::
  // RestoreLastSavedPlace); records of ids that no item of the house has are logged and left.
  // Awake does it when "Keep the house" is on, after the initial places are read.
  void RestoreKeptHouse();
  // Every item now under a room's item zone or holder, room by room, loose items first.
  std::vector<ItemController*> AllItems() const;
  // The items of the house as its files put them, read by FillInitialPlaces: also those that
  // have since gone into a hand or the bin.
  const std::vector<Ref<ItemController>>& houseItems() const { return houseItems_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  std::vector<Ref<ItemController>> houseItems_;
};

}  // namespace casita
