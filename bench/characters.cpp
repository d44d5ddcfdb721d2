// Costs of the characters: filling the selector with a group of six (templates copied, sprites
// looked up by path, garments made and hung), one frame of a room with 24 characters each
// holding an item plus 100 free items, and one frame of a room with 12 seats, 12 seated
// characters and a ride running. The house's own templates and art are used.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchHouse.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "characters/SlideController.h"
#include "characters/CharacterSprites.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/RoomController.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A world with a camera, the HUD (24 records, the house's templates), a room with its zones
// and six selector slots.
struct House {
  World world;
  GameHudController* hud = nullptr;
  RoomController* room = nullptr;
  Transform* characters = nullptr;
  Transform* items = nullptr;
  Transform* chairs = nullptr;

  House() {
    PlayerPrefs::OpenInMemory();
    bench::AddMainCamera(world);
    hud = bench::AddHouseHud(world);
    GameObject* panel = world.CreateObject("Panel");
    panel->transform().SetPosition({0, -7});
    for (int i = 0; i < 6; ++i)
      world.CreateObject("Slot", &panel->transform())->transform().SetLocalPosition({-7.75f + 3.1f * i, -1.35f, 0});
    hud->zonaSpawnCharacters = &panel->transform();
    hud->gameObject().SetActive(true);
    world.CreateObject("Events")->AddComponent<EventManager>();
    world.CreateObject("Audio")->AddComponent<AudioManager>();
    world.CreateObject("Clips")->AddComponent<AudioList>();
    GameObject* roomObject = world.CreateObject("Room");
    roomObject->SetActive(false);
    characters = &world.CreateObject("Characters", &roomObject->transform())->transform();
    items = &world.CreateObject("Items", &roomObject->transform())->transform();
    chairs = &world.CreateObject("Chairs", &roomObject->transform())->transform();
    Transform* floor = &world.CreateObject("Floor", &roomObject->transform())->transform();
    floor->SetPosition({0, -1.5f});
    room = roomObject->AddComponent<RoomController>();
    room->zonaSpawnInGameCharacters = characters;
    room->zonaSpawnInGameItems = items;
    room->zonaChairs = chairs;
    room->zonaFloorAnchor = floor;
    roomObject->SetActive(true);
    world.Step(kDt);
  }
  ~House() { PlayerPrefs::OpenInMemory(); }
};

}  // namespace

// One press of a group button: the six slots emptied and filled again (the previous six are
// destroyed at the end of the frame, which is measured too). Goal: at most 1 ms.
static void BM_SelectCharSixCharacters(benchmark::State& state) {
  House house;
  const std::vector<int> girls = {18, 19, 20, 21, 22, 23};
  house.hud->SelectChar(CharType::Young, girls);
  house.world.Step(kDt);
  for (auto _ : state) {
    house.hud->SelectChar(CharType::Young, girls);
    house.world.Step(kDt);
  }
  state.SetLabel("SelectChar + one frame");
}
BENCHMARK(BM_SelectCharSixCharacters)->Unit(benchmark::kMicrosecond);

// One frame of a room with 24 characters, each holding an item, and 100 free items on the floor
// band, nothing being dragged. Goal: at most 0.3 ms.
static void BM_FrameOfARoomWithTwentyFourCharactersAndItems(benchmark::State& state) {
  House house;
  GameObject* itemPf = SceneLoader::GetTemplate(house.world, "Item");
  for (int i = 0; i < GameHudController::kCharacterCount; ++i) {
    const Chararacter& record = house.hud->chararacters[i];
    GameObject* go = house.world.Instantiate(*house.hud->characterPfs[static_cast<int>(record.charType)], house.characters);
    auto* cc = go->GetComponent<CharController>();
    cc->Initialize(record, Resources::LoadSprite(CharacterSprites::Body(record.charType, record.bodyType)),
                   Resources::LoadSprite(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
    go->transform().SetPosition({-9.0f + 0.75f * i, -2.0f - 0.1f * (i % 30), 0});
    GameObject* held = house.world.Instantiate(*itemPf, house.items);
    auto* item = held->GetComponent<ItemController>();
    item->itemSavedData.itemId = i;
    held->transform().SetPosition(cc->handJoints[0]->position());
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* loose = house.world.Instantiate(*itemPf, house.items);
    loose->GetComponent<ItemController>()->itemSavedData.itemId = 100 + i;
    loose->transform().SetPosition({-9.0f + 0.18f * i, -2.0f - 0.03f * i, 0});
  }
  // The first frame settles everything: items near a hand go into it, the rest lie on the floor.
  for (int i = 0; i < 5; ++i) house.world.Step(kDt);
  int held = 0;
  for (ItemController* item : house.world.FindObjectsOfType<ItemController>())
    held += item->lastCollidedChar ? 1 : 0;
  for (auto _ : state) house.world.Step(kDt);
  state.SetLabel(std::to_string(held) + " items in hands");
}
BENCHMARK(BM_FrameOfARoomWithTwentyFourCharactersAndItems)->Unit(benchmark::kMicrosecond);

// A seat of the room's seat zone with its sit point at `sit` and its floor 0.7 below.
static ChairController* MakeSeat(House& house, Vec3 sit) {
  GameObject* go = house.world.CreateObject("Seat", house.chairs);
  go->SetActive(false);
  go->transform().SetPosition(sit);
  auto* seat = go->AddComponent<ChairController>();
  seat->sr = go->AddComponent<SpriteRenderer>();
  seat->sitAnchor = &go->transform();
  seat->floorAnchor = &house.world.CreateObject("Floor", &go->transform())->transform();
  seat->floorAnchor->SetLocalPosition({0, -0.7f, 0});
  go->SetActive(true);
  return seat;
}

// One frame of a room with 12 seats (11 chairs and the seat of a slide whose ride is under way)
// and a character seated on each, every seat sorting itself each frame. Goal: at most 0.2 ms.
static void BM_FrameOfARoomWithTwelveSeatsTwelveSittersAndARide(benchmark::State& state) {
  House house;
  std::vector<ChairController*> seats;
  for (int i = 0; i < 11; ++i) seats.push_back(MakeSeat(house, {-8.0f + 1.5f * i, -1.0f - 0.1f * (i % 3), 0}));
  GameObject* slide = house.world.CreateObject("Slide");
  slide->SetActive(false);
  Transform* anchor = &house.world.CreateObject("Anchor", &slide->transform())->transform();
  auto* anim = slide->AddComponent<Animator>();
  // A ride long enough to be under way for the whole measurement.
  anim->controllerJson = R"({"parameters": [{"name": "start", "type": "trigger"}],
    "states": [{"name": "Idle"}, {"name": "Ride", "clip": {"duration": 100000,
      "curves": [{"path": "Anchor", "property": "position", "keys": [[0, [6, 2]], [100000, [9, -1]]]}],
      "events": [{"time": 100000, "function": "EndAnim"}]}}],
    "transitions": [{"from": "Idle", "to": "Ride", "conditions": [{"param": "start"}]}]})";
  ChairController* rideSeat = MakeSeat(house, {6, 2, 0});
  auto* ride = slide->AddComponent<SlideController>();
  ride->anim = anim;
  ride->chairSlide = &rideSeat->transform();
  ride->chairAnchor = anchor;
  slide->SetActive(true);
  seats.push_back(rideSeat);
  house.world.Step(kDt);
  for (int i = 0; i < 12; ++i) {
    const Chararacter& record = house.hud->chararacters[i * 2];
    GameObject* go = house.world.Instantiate(*house.hud->characterPfs[static_cast<int>(record.charType)], house.characters);
    auto* cc = go->GetComponent<CharController>();
    cc->Initialize(record, Resources::LoadSprite(CharacterSprites::Body(record.charType, record.bodyType)),
                   Resources::LoadSprite(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
    cc->closestChair = seats[i];
    cc->fristSpawn = false;
    seats[i]->attachable = false;
    EventManager::Instance->SitOnChair.Raise(&seats[i]->transform(), &go->transform());
  }
  for (int i = 0; i < 5; ++i) house.world.Step(kDt);
  for (auto _ : state) house.world.Step(kDt);
  state.SetLabel(anim->IsInState("Ride") ? "ride under way" : "ride NOT running");
}
BENCHMARK(BM_FrameOfARoomWithTwelveSeatsTwelveSittersAndARide)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
