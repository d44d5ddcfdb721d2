// Costs of the pets: one frame of a room with all nine pets in it (some seated, the rest on the
// floor band, the carousel open and its pet standing at the centre), and one arrow press of the
// carousel (the shown pet sent off, the pets in the room skipped, a new pet made from the
// house's template with its picture). The house's own template and art are used.
#include <benchmark/benchmark.h>

#include <string>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/AnimalController.h"
#include "characters/AnimalSpawnZoneController.h"
#include "characters/ChairController.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/RoomController.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A world with a camera, the HUD, a room with its zones and three seats, and the carousel with
// the house's pet template.
struct PetHouse {
  World world;
  GameHudController* hud = nullptr;
  AnimalSpawnZoneController* carousel = nullptr;
  Transform* items = nullptr;
  Transform* chairs = nullptr;

  PetHouse() {
    PlayerPrefs::OpenInMemory();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    hud = world.CreateObject("HUD")->AddComponent<GameHudController>();
    world.CreateObject("Events")->AddComponent<EventManager>();
    world.CreateObject("Audio")->AddComponent<AudioManager>();
    world.CreateObject("Clips")->AddComponent<AudioList>();
    GameObject* roomObject = world.CreateObject("Room");
    roomObject->SetActive(false);
    items = &world.CreateObject("Items", &roomObject->transform())->transform();
    chairs = &world.CreateObject("Chairs", &roomObject->transform())->transform();
    Transform* floor = &world.CreateObject("Floor", &roomObject->transform())->transform();
    floor->SetPosition({0, -1.5f});
    for (int i = 0; i < 3; ++i) {
      GameObject* seat = world.CreateObject("Seat", chairs);
      seat->transform().SetPosition({-6.0f + 3.0f * i, -2.5f, 0});
      auto* chair = seat->AddComponent<ChairController>();
      chair->sr = seat->AddComponent<SpriteRenderer>();
      chair->sitAnchor = &world.CreateObject("Sit", &seat->transform())->transform();
      chair->sitAnchor->SetLocalPosition({0, 0.6f, 0});
    }
    auto* room = roomObject->AddComponent<RoomController>();
    room->zonaSpawnInGameItems = items;
    room->zonaChairs = chairs;
    room->zonaFloorAnchor = floor;
    roomObject->SetActive(true);
    GameObject* zone = world.CreateObject("PetCarousel");
    zone->transform().SetPosition({0, 2.2f});
    auto point = [&](const char* name, float x) {
      Transform* t = &world.CreateObject(name, &zone->transform())->transform();
      t->SetLocalPosition({x, -1.0f, 0});
      return t;
    };
    Transform* pets = point("Pets", 0);
    Transform* left = point("Left", -6.2f);
    Transform* center = point("Center", 0);
    Transform* right = point("Right", 6.2f);
    zone->SetActive(false);
    carousel = zone->AddComponent<AnimalSpawnZoneController>();
    carousel->animalBase = SceneLoader::GetTemplate(world, "Pet");
    carousel->zonaSpawnAnimals = pets;
    carousel->movePointLeft = left;
    carousel->movePointCenter = center;
    carousel->movePointRight = right;
    zone->SetActive(true);  // created: it closes itself
    world.Step(kDt);
  }
  ~PetHouse() { PlayerPrefs::OpenInMemory(); }

  AnimalController* Adopt(int id, Vec3 feet) {
    GameObject* go = world.Instantiate(*carousel->animalBase, items);
    auto* pet = go->GetComponent<AnimalController>();
    pet->animalId = id;
    pet->inScene = true;
    go->transform().SetPosition(feet);
    return pet;
  }
};

}  // namespace

// One frame of a room holding the nine pets, three of them on seats, with the carousel open
// and nothing moving. Goal: at most 0.1 ms.
static void BM_FrameOfARoomWithNinePets(benchmark::State& state) {
  PetHouse house;
  for (int id = 0; id < 9; ++id) {
    AnimalController* pet = house.Adopt(id, {-8.0f + 2.0f * id, -3.0f - 0.2f * id, 0});
    if (id < 3) pet->closestChair = house.chairs->GetChild(id)->gameObject().GetComponent<ChairController>();
  }
  house.carousel->gameObject().SetActive(true);  // every pet is in the room: nothing to show
  for (int i = 0; i < 60; ++i) house.world.Step(kDt);
  for (auto _ : state) house.world.Step(kDt);
  state.SetLabel(std::to_string(house.items->childCount()) + " pets in the room");
}
BENCHMARK(BM_FrameOfARoomWithNinePets)->Unit(benchmark::kMicrosecond);

// One arrow press with four pets in the room to skip over now and then: the shown pet is sent
// off and a new one made from the template. The pets sent off are cleared between presses, out
// of the measured time, so every press finds the same carousel. Goal: at most 1 ms.
static void BM_ArrowStep(benchmark::State& state) {
  PetHouse house;
  for (int id : {1, 3, 5, 7}) house.Adopt(id, {-6.0f + 1.5f * id, -3.0f, 0});
  house.carousel->gameObject().SetActive(true);
  house.world.Step(kDt);
  house.carousel->timeBetweenTouches = 0;  // the guard is not what is measured
  for (auto _ : state) {
    house.carousel->MoveLeft();
    state.PauseTiming();
    for (Transform* t : house.carousel->zonaSpawnAnimals->children())
      if (t->gameObject().GetComponent<AnimalController>() != house.carousel->animalCentro.get())
        house.world.Destroy(&t->gameObject());
    house.world.Step(kDt);
    state.ResumeTiming();
  }
  state.SetLabel("MoveLeft, 4 pets in the room");
}
BENCHMARK(BM_ArrowStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
