// Costs of the characters: filling the selector with a group of six (templates copied, sprites
// looked up by path, garments made and hung), and one frame of a room with 24 characters each
// holding an item plus 100 free items. The house's own templates and art are used.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/CharController.h"
#include "characters/CharacterSprites.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/RoomController.h"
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

  House() {
    PlayerPrefs::OpenInMemory();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* hudObject = world.CreateObject("HUD");
    hudObject->SetActive(false);
    hud = hudObject->AddComponent<GameHudController>();
    for (int i = 0; i < GameHudController::kCharacterCount; ++i)
      hud->chararacters.emplace_back(i, i, i % 11, i % 8, i % 5, i <= 11 ? CharType::Adult : CharType::Young);
    hud->characterPfs = {SceneLoader::GetTemplate(world, "AdultCharacter"), SceneLoader::GetTemplate(world, "YoungCharacter")};
    hud->clothePf = SceneLoader::GetTemplate(world, "Garment");
    GameObject* panel = world.CreateObject("Panel");
    panel->transform().SetPosition({0, -7});
    for (int i = 0; i < 6; ++i)
      world.CreateObject("Slot", &panel->transform())->transform().SetLocalPosition({-7.75f + 3.1f * i, -1.35f, 0});
    hud->zonaSpawnCharacters = &panel->transform();
    hudObject->SetActive(true);
    world.CreateObject("Events")->AddComponent<EventManager>();
    world.CreateObject("Audio")->AddComponent<AudioManager>();
    world.CreateObject("Clips")->AddComponent<AudioList>();
    GameObject* roomObject = world.CreateObject("Room");
    roomObject->SetActive(false);
    characters = &world.CreateObject("Characters", &roomObject->transform())->transform();
    items = &world.CreateObject("Items", &roomObject->transform())->transform();
    Transform* floor = &world.CreateObject("Floor", &roomObject->transform())->transform();
    floor->SetPosition({0, -1.5f});
    room = roomObject->AddComponent<RoomController>();
    room->zonaSpawnInGameCharacters = characters;
    room->zonaSpawnInGameItems = items;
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

BENCHMARK_MAIN();
