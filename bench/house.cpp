// Costs of "Keep the house": the start of a kept house of six rooms with their seats, 300 items
// (a third in holders, a tenth in a hand), 24 characters (half of them seated) and 9 pets (six
// seated), every one of them with a record, which is what a kept house adds to start -> title
// (goal <= 20 ms; the figure is the room manager's Awake and first frame with the setting on,
// less the same with it off; the characters and pets are made from the house's own templates
// and pictures, decoded afresh each time with `cold`); and one settle's record write with the
// setting on: an item's (the hand record with it), a character's, a pet's (goal <= 20 us, the
// cost a drop adds to its frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchHouse.h"
#include "characters/AnimalController.h"
#include "characters/AnimalSpawnZoneController.h"
#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "characters/KeptSitters.h"
#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/ItemSavedData.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

using namespace casita;

namespace {

constexpr int kRooms = 6;
constexpr int kItems = 300;
constexpr int kHoldersPerRoom = 4;
constexpr int kSeatsPerRoom = 4;
constexpr int kPets = 9;
constexpr float kDt = 1.0f / 60.0f;

// The HUD with the 24 records and the house's character and garment templates, the event hub,
// the carousel with the house's pet template, six rooms with their zones, holders and seats,
// 300 items, and a record for each item, character and pet.
struct KeptHouse {
  World world;
  std::vector<Ref<RoomController>> rooms;

  KeptHouse() {
    PlayerPrefs::OpenInMemory();
    bench::AddMainCamera(world);
    GameHudController* hud = bench::AddHouseHud(world);
    hud->gameObject().SetActive(true);
    world.CreateObject("Events")->AddComponent<EventManager>();
    GameObject* carouselObject = world.CreateObject("PetCarousel");
    carouselObject->SetActive(false);
    auto* carousel = carouselObject->AddComponent<AnimalSpawnZoneController>();
    carousel->animalBase = SceneLoader::GetTemplate(world, "Pet");
    carousel->zonaSpawnAnimals = &world.CreateObject("Pets", &carouselObject->transform())->transform();
    carouselObject->SetActive(true);  // created: it publishes itself and closes
    GameObject* roomsRoot = world.CreateObject("Rooms");
    int holderId = 0;
    for (int r = 0; r < kRooms; ++r) {
      GameObject* roomObject = world.CreateObject("Room" + std::to_string(r), &roomsRoot->transform());
      roomObject->SetActive(false);
      Transform* items = &world.CreateObject("Items", &roomObject->transform())->transform();
      Transform* holders = &world.CreateObject("Holders", &roomObject->transform())->transform();
      Transform* characters = &world.CreateObject("Characters", &roomObject->transform())->transform();
      Transform* chairs = &world.CreateObject("Chairs", &roomObject->transform())->transform();
      for (int c = 0; c < kSeatsPerRoom; ++c) {
        GameObject* go = world.CreateObject("Seat", chairs);
        go->transform().SetLocalPosition({-6.0f + 4.0f * c, -3.0f, 0});
        auto* seat = go->AddComponent<ChairController>();
        seat->sr = go->AddComponent<SpriteRenderer>();
        seat->sitAnchor = &world.CreateObject("Sit", &go->transform())->transform();
        seat->sitAnchor->SetLocalPosition({0, 0.6f, 0});
      }
      for (int h = 0; h < kHoldersPerRoom; ++h) {
        GameObject* go = world.CreateObject("Holder", holders);
        auto* holder = go->AddComponent<ItemHolderController>();
        holder->itemHolderId = holderId++;
        holder->zonaItems = &world.CreateObject("Items", &go->transform())->transform();
      }
      auto* room = roomObject->AddComponent<RoomController>();
      room->zonaSpawnInGameItems = items;
      room->zonaItemHolder = holders;
      room->zonaSpawnInGameCharacters = characters;
      room->zonaChairs = chairs;
      rooms.emplace_back(room);
    }
    // Characters 0-11 seated (two seats of each room), 12-23 standing; pets 0-5 on a third seat
    // of their room, 6-8 on the floor.
    for (int i = 0; i < GameHudController::kCharacterCount; ++i) {
      const bool seated = i < 12;
      PlayerPrefs::SetString(KeptSitters::CharacterKey(i),
                             KeptSitters::Text({i % kRooms, {-7.0f + 0.5f * i, -3.3f, 0}, seated ? i / kRooms : -1}));
    }
    for (int i = 0; i < kPets; ++i)
      PlayerPrefs::SetString(KeptSitters::PetKey(i),
                             KeptSitters::Text({i % kRooms, {-6.5f + 1.5f * i, -3.3f, 0}, i < 6 ? 2 : -1}));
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
        // A character of the item's room: its hand gets the item back (the second named goes to the floor).
        PlayerPrefs::SetString(item->itemSavedData.HeldKey(),
                               std::to_string(toRoom + kRooms * ((i / 10) % 4)) + "#1.5#-1#0");
      } else {
        PlayerPrefs::SetString(key, "1.25#-2.75#0#0#-1#" + std::to_string(toRoom));
      }
    }
    PlayerPrefs::Save();
  }

  // The room manager as the main scene makes it: its Awake reads the house, and with the
  // setting on puts the items back; its Start, at the first frame, the characters and pets.
  void Start() {
    GameObject* go = world.CreateObject("RoomManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<RoomManager>();
    manager->roomControllers = rooms;
    go->SetActive(true);
    world.Step(kDt);
  }
};

void BM_StartOfAKeptHouse(benchmark::State& state) {
  const bool keep = state.range(0) == 1;
  const bool cold = state.range(1) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    {
      if (cold) Resources::ClearCache();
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
BENCHMARK(BM_StartOfAKeptHouse)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"keep", "cold"})
    ->Unit(benchmark::kMillisecond);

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

// A character's and a pet's record written as they settle in a room of the house (the setting
// on): the room found from the zone, the seat's index, the text, the store's write and flush.
void BM_SitterSettleRecordWrite(benchmark::State& state) {
  const bool pet = state.range(0) == 1;
  KeptHouse house;
  SetKeepHouse(true);
  house.Start();
  RoomController* room = house.rooms[3].get();
  CharController* cc = nullptr;
  AnimalController* animal = nullptr;
  for (Transform* t : room->zonaSpawnInGameCharacters->children())
    if ((cc = t->gameObject().GetComponent<CharController>())) break;
  for (Transform* t : room->zonaSpawnInGameItems->children())
    if ((animal = t->gameObject().GetComponent<AnimalController>())) break;
  if (!cc || !animal) {
    state.SkipWithError("the kept house has no character or pet in room 3");
    return;
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.001f;
    if (pet) {
      animal->transform().SetLocalPosition({x, -3.3f, 0});
      KeptSitters::RecordPet(*animal);
    } else {
      cc->transform().SetLocalPosition({x, -3.3f, 0});
      KeptSitters::RecordCharacter(*cc);
    }
  }
  state.SetLabel(pet ? "pet" : "character");
}
BENCHMARK(BM_SitterSettleRecordWrite)->Arg(0)->Arg(1)->ArgName("pet")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
