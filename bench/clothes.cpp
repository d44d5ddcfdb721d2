// Costs of the clothes and the mirror, with the house's own templates and art: opening the
// mirror game for a character (the nearest-character search, the reflection's layers; closed
// again each time; the pictures the arrows can show are read ahead on a thread of their own), one hair step and one face step of the mirror (picture, character, record
// stored), and one step of the wardrobe's arrows (two garments replaced, their outlines fitted,
// the old ones destroyed at the end of the frame). Goal for the mirror: at most 1 ms each.
#include <benchmark/benchmark.h>

#include "BenchHouse.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/CharController.h"
#include "characters/CharacterSprites.h"
#include "characters/WardrobeClothesController.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/RoomController.h"
#include "minigames/OpenMinijuegoEspejo.h"
#include "minigames/PaintFacesMiniGame.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A world with a camera, the HUD (24 records, the house's templates), the bathroom's zones with
// three characters, the mirror and the mirror game, and a wardrobe.
struct Bathroom {
  World world;
  GameHudController* hud = nullptr;
  Transform* characters = nullptr;
  OpenMinijuegoEspejo* mirror = nullptr;
  PaintFacesMiniGame* game = nullptr;
  WardrobeClothesController* wardrobe = nullptr;

  Bathroom() {
    PlayerPrefs::OpenInMemory();
    bench::AddMainCamera(world);
    hud = bench::AddHouseHud(world);
    hud->gameObject().SetActive(true);
    world.CreateObject("Events")->AddComponent<EventManager>();
    world.CreateObject("Audio")->AddComponent<AudioManager>();
    world.CreateObject("Clips")->AddComponent<AudioList>();
    GameObject* roomObject = world.CreateObject("Room");
    roomObject->SetActive(false);
    characters = &world.CreateObject("Characters", &roomObject->transform())->transform();
    Transform* items = &world.CreateObject("Items", &roomObject->transform())->transform();
    Transform* floor = &world.CreateObject("Floor", &roomObject->transform())->transform();
    floor->SetPosition({0, -1.5f});
    auto* room = roomObject->AddComponent<RoomController>();
    room->zonaSpawnInGameCharacters = characters;
    room->zonaSpawnInGameItems = items;
    room->zonaFloorAnchor = floor;
    GameObject* gameObject = world.Instantiate(*SceneLoader::GetTemplate(world, "MirrorGame"), nullptr);
    gameObject->SetActive(false);
    game = gameObject->GetComponent<PaintFacesMiniGame>();
    GameObject* mirrorObject = world.CreateObject("Mirror", &roomObject->transform());
    mirrorObject->transform().SetPosition({-0.6f, 0.9f});
    mirror = mirrorObject->AddComponent<OpenMinijuegoEspejo>();
    mirror->pfmg = game;
    GameObject* wardrobeObject = world.CreateObject("Wardrobe", &roomObject->transform());
    wardrobeObject->SetActive(false);
    wardrobe = wardrobeObject->AddComponent<WardrobeClothesController>();
    wardrobe->clothsPf = SceneLoader::GetTemplate(world, "WardrobeGarment");
    wardrobe->adultZone = &world.CreateObject("AdultZone", &wardrobeObject->transform())->transform();
    wardrobe->childZone = &world.CreateObject("ChildZone", &wardrobeObject->transform())->transform();
    wardrobeObject->SetActive(true);
    roomObject->SetActive(true);
    for (int id : {2, 14, 7}) {
      const Chararacter& record = hud->chararacters[id];
      GameObject* go = world.Instantiate(*hud->characterPfs[static_cast<int>(record.charType)], characters);
      go->GetComponent<CharController>()->Initialize(
          record, Resources::LoadSprite(CharacterSprites::Body(record.charType, record.bodyType)),
          Resources::LoadSprite(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
      go->transform().SetPosition({-3.0f + 3.0f * (id % 3), -2.5f, 0});
    }
    world.Step(kDt);
  }
  ~Bathroom() {
    PaintFacesMiniGame::WaitForWarmPictures();
    PlayerPrefs::OpenInMemory();
    PaintFacesMiniGame::Instance = nullptr;
  }
};

}  // namespace

// A press on the mirror (no fade overlay here, so the game opens at once) and the close button.
static void BM_OpenMirror(benchmark::State& state) {
  Bathroom house;
  for (auto _ : state) {
    house.mirror->OnPress();
    house.game->CloseMiniGame();
  }
  PaintFacesMiniGame::WaitForWarmPictures();
  state.SetLabel(house.game->charToChange ? "opened for a character" : "NOT OPENED");
}
BENCHMARK(BM_OpenMirror)->Unit(benchmark::kMicrosecond);

// One arrow press each: the next hair (or face) shown on the reflection and the character, the
// record written and the looks stored. The steps go round every picture, so after the first
// round they are all loaded; the first round's decoding shows in the maximum.
static void BM_MirrorStep(benchmark::State& state) {
  Bathroom house;
  house.mirror->OnPress();
  PaintFacesMiniGame::WaitForWarmPictures();
  const bool face = state.range(0) == 1;
  for (auto _ : state) face ? house.game->ButtonFaceRight() : house.game->ButtonHairRight();
  state.SetLabel(face ? "face" : "hair");
}
BENCHMARK(BM_MirrorStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same step with nothing loaded yet: the picture is read and decoded from its file, as at
// the first press of an arrow on a picture no one has shown before.
static void BM_MirrorStepFirstTime(benchmark::State& state) {
  Bathroom house;
  house.mirror->OnPress();
  PaintFacesMiniGame::WaitForWarmPictures();
  const bool face = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    Resources::ClearCache();
    state.ResumeTiming();
    face ? house.game->ButtonFaceRight() : house.game->ButtonHairRight();
  }
  state.SetLabel(face ? "face, decoded from its file" : "hair, decoded from its file");
}
BENCHMARK(BM_MirrorStepFirstTime)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first step after a press on the mirror, with nothing loaded before the press: the press
// reads the pictures ahead while the fade runs (waited for here outside the timing), so the
// step finds them ready.
static void BM_MirrorStepFirstTimeAfterThePress(benchmark::State& state) {
  Bathroom house;
  const bool face = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    house.game->CloseMiniGame();
    Resources::ClearCache();
    house.mirror->OnPress();
    PaintFacesMiniGame::WaitForWarmPictures();
    state.ResumeTiming();
    face ? house.game->ButtonFaceRight() : house.game->ButtonHairRight();
  }
  state.SetLabel(face ? "face, read ahead" : "hair, read ahead");
}
BENCHMARK(BM_MirrorStepFirstTimeAfterThePress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One wardrobe arrow and the frame that destroys the two garments it replaced.
static void BM_WardrobeArrowStep(benchmark::State& state) {
  Bathroom house;
  for (auto _ : state) {
    house.wardrobe->MoveNext();
    house.world.Step(kDt);
  }
  state.SetLabel("MoveNext + one frame");
}
BENCHMARK(BM_WardrobeArrowStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
