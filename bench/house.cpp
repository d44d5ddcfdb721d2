// Costs of "Keep the house": the start of a kept house of six rooms and 300 items, every one of
// them with a record (a third in holders, a tenth in a hand), which is what a kept house adds to
// start -> title (goal <= 20 ms; the figure is the room manager's Awake with the setting on,
// less the same Awake with it off); and one settle's record write with the setting on, the
// hand record with it (goal <= 20 us, the cost a drop adds to its frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/ItemSavedData.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

using namespace casita;

namespace {

constexpr int kRooms = 6;
constexpr int kItems = 300;
constexpr int kHoldersPerRoom = 4;

// Six rooms with their zones and holders, 300 items, and a record for each.
struct KeptHouse {
  World world;
  std::vector<Ref<RoomController>> rooms;

  KeptHouse() {
    PlayerPrefs::OpenInMemory();
    world.CreateObject("HUD")->AddComponent<GameHudController>();
    GameObject* roomsRoot = world.CreateObject("Rooms");
    int holderId = 0;
    for (int r = 0; r < kRooms; ++r) {
      GameObject* roomObject = world.CreateObject("Room" + std::to_string(r), &roomsRoot->transform());
      roomObject->SetActive(false);
      Transform* items = &world.CreateObject("Items", &roomObject->transform())->transform();
      Transform* holders = &world.CreateObject("Holders", &roomObject->transform())->transform();
      for (int h = 0; h < kHoldersPerRoom; ++h) {
        GameObject* go = world.CreateObject("Holder", holders);
        auto* holder = go->AddComponent<ItemHolderController>();
        holder->itemHolderId = holderId++;
        holder->zonaItems = &world.CreateObject("Items", &go->transform())->transform();
      }
      auto* room = roomObject->AddComponent<RoomController>();
      room->zonaSpawnInGameItems = items;
      room->zonaItemHolder = holders;
      rooms.emplace_back(room);
    }
    for (int i = 0; i < kItems; ++i) {
      const int room = i % kRooms;
      GameObject* go = world.CreateObject("Item", rooms[room]->zonaSpawnInGameItems.get());
      go->transform().SetLocalPosition({0.01f * i, -2.5f, 0});
      auto* item = go->AddComponent<ItemController>();
      item->floorAnchor = &world.CreateObject("Floor", &go->transform())->transform();
      item->itemSavedData.itemId = i;
      const std::string key = item->itemSavedData.Key();
      const int toRoom = (i + 1) % kRooms;
      if (i % 3 == 0) {
        PlayerPrefs::SetString(key, "0.5#0.25#0#1#" + std::to_string(toRoom * kHoldersPerRoom + i % kHoldersPerRoom) +
                                        "#" + std::to_string(toRoom));
      } else if (i % 10 == 1) {
        PlayerPrefs::SetString(key, "0#0.3#0#0#-1#" + std::to_string(toRoom));
        PlayerPrefs::SetString(item->itemSavedData.HeldKey(), std::to_string(i % 24) + "#1.5#-1#0");
      } else {
        PlayerPrefs::SetString(key, "1.25#-2.75#0#0#-1#" + std::to_string(toRoom));
      }
    }
    PlayerPrefs::Save();
  }

  // The room manager as the main scene makes it: its Awake reads the house, and with the
  // setting on puts it back.
  void Start() {
    GameObject* go = world.CreateObject("RoomManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<RoomManager>();
    manager->roomControllers = rooms;
    go->SetActive(true);
  }
};

void BM_StartOfAHouseOf300Items(benchmark::State& state) {
  const bool keep = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto house = std::make_unique<KeptHouse>();
      SetKeepHouse(keep);
      state.ResumeTiming();
      house->Start();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetLabel(keep ? "kept" : "plain");
}
BENCHMARK(BM_StartOfAHouseOf300Items)->Arg(0)->Arg(1)->ArgName("keep")->Unit(benchmark::kMillisecond);

void BM_SettleRecordWrite(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  SetKeepHouse(true);
  ItemSavedData record;
  record.itemId = 42;
  const bool inHand = state.range(0) == 1;
  float x = 0;
  for (auto _ : state) {
    x += 0.001f;
    if (inHand) {
      record.heldByCharId = 7;
      record.heldRoomPoint = {x, -1, 0};
    }
    record.SaveDataAt(1, {x, -2.5f, 0}, false, -1);
  }
  PlayerPrefs::Close();
}
BENCHMARK(BM_SettleRecordWrite)->Arg(0)->Arg(1)->ArgName("hand")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
