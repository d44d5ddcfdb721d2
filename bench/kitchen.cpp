// Costs of the kitchen. The main scene's frame step with the kitchen shown, 40 foods in it and
// three of them cooking at once (on the grill, in the pan on the hob, in the shut oven) (goal
// <= 0.2 ms a frame); and one food release resolved against 20 dishes, 10 containers and 6
// holders of dishes in the room (goal <= 20 us a release), both when every target refuses it
// (the whole order is walked, then the ordinary drop) and when the last stored dish takes it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/GameHudController.h"
#include "core/SplashManager.h"
#include "household/CookToolController.h"
#include "household/CookerController.h"
#include "household/DishController.h"
#include "household/FoodContainer.h"
#include "household/FoodController.h"
#include "household/OvenController.h"
#include "household/VitroController.h"
#include "items/ItemHolderController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kKitchen = 1;

// The main scene after play started, with the kitchen shown and its things settled.
struct Kitchen {
  World world;
  RoomController* room = nullptr;

  Kitchen() {
    Time::Reset();
    PlayerPrefs::OpenInMemory();
    SceneLoader::LoadScene(world, "Main", LoadMode::Single);
    world.Step(kDt);
    GameHudController::Instance->splashManager->PlayGame();
    for (int i = 0; i < 120; ++i) world.Step(kDt);
    RoomController* living = RoomManager::Instance->roomControllers[0].get();
    room = RoomManager::Instance->roomControllers[kKitchen].get();
    living->gameObject().SetActive(false);
    room->gameObject().SetActive(true);
    for (int i = 0; i < 60; ++i) world.Step(kDt);
  }
  Transform* Items() const { return room->zonaSpawnInGameItems.get(); }
  template <class T>
  T* Find(const std::string& path) const {
    GameObject* go = world.Find("Rooms/Kitchen/" + path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Press, put the floor anchor on `at`, let go: what a child's drag does, without the frames.
  static void Drop(ItemController* item, Vec3 at) {
    item->OnPress();
    item->transform().SetPosition(item->transform().position() + (at - item->floorAnchor->position()));
    item->OnRelease();
  }
};

int CountFoods(const Transform& t) {
  int n = t.gameObject().GetComponent<FoodController>() ? 1 : 0;
  for (const Transform* c : t.children()) n += CountFoods(*c);
  return n;
}

void BM_KitchenFrame40Foods3Cooking(benchmark::State& state) {
  Kitchen k;
  GameObject* proto = SceneLoader::GetTemplate(k.world, "Food");
  if (!proto) return state.SkipWithError("no Food template");
  Random::InitState(11);
  int foods = CountFoods(k.room->gameObject().transform());
  while (foods < 40) {
    GameObject* go = k.world.Instantiate(*proto, k.Items());
    go->transform().SetPosition({Random::Range(-7.0f, 7.0f), Random::Range(-5.0f, -2.0f), 0});
    ++foods;
  }
  k.world.Step(kDt);
  auto* cooker = k.Find<CookerController>("StaticItems/Cooker");
  auto* hob = k.Find<VitroController>("StaticItems/Hob");
  auto* oven = k.Find<OvenController>("StaticItems/Oven");
  auto* fish = k.Find<FoodController>("Items/Fish");
  auto* sausage = k.Find<FoodController>("Items/Sausage");
  auto* bread = k.Find<FoodController>("Items/Bread");
  if (!cooker || !hob || !oven || !fish || !sausage || !bread || !hob->cookToolController)
    return state.SkipWithError("the kitchen lacks its grill, hob with a pan, oven or foods");
  Kitchen::Drop(fish, cooker->snapPoint->position());
  Kitchen::Drop(sausage, hob->cookToolController->snapPoint->position());
  oven->OnPress();  // open
  Kitchen::Drop(bread, oven->zonaBaldas->transform().position());
  oven->OnPress();  // shut: it bakes
  k.world.Step(kDt);
  if (!cooker->isCooking() || !hob->isCooking() || !oven->isCooking()) return state.SkipWithError("not cooking");
  for (auto _ : state) k.world.Step(kDt);
  state.counters["foods"] = CountFoods(k.room->gameObject().transform());
  state.counters["cooking"] = cooker->isCooking() + hob->isCooking() + oven->isCooking();
}
BENCHMARK(BM_KitchenFrame40Foods3Cooking)->Unit(benchmark::kMicrosecond);

// ---- the release resolution --------------------------------------------------------------------

// The kitchen with 20 dishes and 10 containers lying far from the drop point and 6 closed holders
// of three dishes each; the food to drop is the apple.
struct CrowdedKitchen : Kitchen {
  FoodController* apple = nullptr;
  DishController* lastStored = nullptr;

  CrowdedKitchen() {
    GameObject* plate = world.Find("Rooms/Kitchen/Items/Plate");
    GameObject* box = world.Find("Rooms/Kitchen/Items/LunchBox");
    apple = Find<FoodController>("Items/Apple");
    if (!plate || !box || !apple) return;
    int dishes = 0, boxes = 0;
    for (Transform* t : Items()->children()) {
      dishes += t->gameObject().GetComponent<DishController>() != nullptr;
      boxes += t->gameObject().GetComponent<FoodContainer>() != nullptr;
    }
    // Far to the right of the drop point, each out of reach of it.
    for (; dishes < 20; ++dishes)
      world.Instantiate(*plate, Items())->transform().SetPosition({6.0f + 0.1f * dishes, -4.5f, 0});
    for (; boxes < 10; ++boxes)
      world.Instantiate(*box, Items())->transform().SetPosition({6.0f + 0.1f * boxes, -3.5f, 0});
    Transform* holders = room->zonaItemHolder.get();
    for (int h = 0; h < 6; ++h) {
      GameObject* holder = world.CreateObject("Cupboard" + std::to_string(h), holders);
      GameObject* zone = world.CreateObject("Items", &holder->transform());
      ItemHolderController* c = holder->AddComponent<ItemHolderController>();
      c->itemHolderId = h;
      c->zonaItems = &zone->transform();
      for (int d = 0; d < 3; ++d) {
        GameObject* stored = world.Instantiate(*plate, &zone->transform());
        // Each out of reach of the others (a plate takes what falls inside its 1.2 x 0.9 outline).
        stored->transform().SetPosition({-6.0f - 1.3f * d, 2.0f + h * 1.0f, 0});
        lastStored = stored->GetComponent<DishController>();
      }
    }
    for (int i = 0; i < 3; ++i) world.Step(kDt);
    apple->OnPress();
  }
  void PutAppleAt(Vec3 at) {
    apple->transform().SetPosition(apple->transform().position() + (at - apple->floorAnchor->position()));
  }
};

void BM_FoodReleaseRefusedByEveryTarget(benchmark::State& state) {
  CrowdedKitchen k;
  if (!k.apple || !k.lastStored) return state.SkipWithError("no apple or plate");
  // On the floor band, away from every target: the whole order is walked, then the ordinary
  // drop leaves it where it is.
  const Vec3 at{-1.0f, -3.0f, 0};
  k.PutAppleAt(at);
  for (auto _ : state) {
    k.apple->OnRelease();
    benchmark::DoNotOptimize(k.apple->attachedTo);
  }
  if (!k.apple->isFree() || k.apple->attachedTo) state.SkipWithError("a target took the apple");
}
BENCHMARK(BM_FoodReleaseRefusedByEveryTarget)->Unit(benchmark::kMicrosecond);

void BM_FoodReleaseTakenByTheLastStoredDish(benchmark::State& state) {
  CrowdedKitchen k;
  if (!k.apple || !k.lastStored) return state.SkipWithError("no apple or plate");
  const Vec3 at = k.lastStored->snapPoint->position();
  for (auto _ : state) {
    state.PauseTiming();
    k.apple->OnPress();
    k.PutAppleAt(at);
    state.ResumeTiming();
    k.apple->OnRelease();  // seated, and its record written and flushed
  }
  if (k.apple->dishController.get() != k.lastStored) state.SkipWithError("the last stored dish did not take it");
}
BENCHMARK(BM_FoodReleaseTakenByTheLastStoredDish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
