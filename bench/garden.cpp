// Costs of the garden's growing things: the main scene's frame step with the garden shown,
// eight sown pots growing at once while the watering can pours onto one of them, held there by
// the pointer (goal <= 0.1 ms a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "core/GameHudController.h"
#include "core/SplashManager.h"
#include "household/FlowerPot.h"
#include "household/LiquidRecipient.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kGarden = 5;
constexpr int kPots = 8;

int CountPots(const Transform& zone) {
  int n = 0;
  for (const Transform* c : zone.children()) n += c->gameObject().GetComponent<FlowerPot>() != nullptr;
  return n;
}

Vec2 Screen(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

void BM_GardenFrame8PotsGrowingWhileTheCanPours(benchmark::State& state) {
  Time::Reset();
  Input::Reset();
  PlayerPrefs::OpenInMemory();
  World world;
  SceneLoader::LoadScene(world, "Main", LoadMode::Single);
  world.Step(kDt);
  GameHudController::Instance->splashManager->PlayGame();
  for (int i = 0; i < 120; ++i) world.Step(kDt);
  RoomController* room = RoomManager::Instance->roomControllers[kGarden].get();
  RoomManager::Instance->roomControllers[0]->gameObject().SetActive(false);
  room->gameObject().SetActive(true);
  for (int i = 0; i < 60; ++i) world.Step(kDt);
  if (room->specificZones.size() < 2 || !room->specificZones[0].zone) return state.SkipWithError("no pots zone");
  Transform* pots = room->specificZones[0].zone.get();
  GameObject* first = pots->childCount() ? &pots->GetChild(0)->gameObject() : nullptr;
  GameObject* canObject = world.Find("Rooms/Garden/Items/WateringCan");
  auto* can = canObject ? canObject->GetComponent<LiquidRecipient>() : nullptr;
  if (!first || !can) return state.SkipWithError("the garden lacks its pots or its watering can");
  for (int n = CountPots(*pots); n < kPots; ++n) {
    GameObject* copy = world.Instantiate(*first, pots);
    copy->transform().SetPosition(first->transform().position() + Vec3{-1.2f * n, 2.5f, 0});
  }
  world.Step(kDt);
  for (Transform* t : pots->children()) {
    FlowerPot* pot = t->gameObject().GetComponent<FlowerPot>();
    pot->hasSeed = true;
    pot->seedId = 2;
    pot->isWet = true;
    pot->GrowFlower();
  }
  // The can never runs dry, so it pours for as long as the benchmark holds it over the first pot.
  can->depleteSpeed = 0;
  FlowerPot* watered = first->GetComponent<FlowerPot>();
  const Vec3 grip = can->transform().position() - can->floorAnchor->position();
  Input::QueuePointerDown(Screen(can->transform().position() + Vec3{0.8f, -0.5f, 0}));
  world.Step(kDt);
  Input::QueuePointerMove(Screen(watered->activationZone->position() - grip));
  for (int i = 0; i < 40; ++i) world.Step(kDt);
  if (!can->isWatering() || can->currentPot.get() != watered) return state.SkipWithError("the can is not watering");
  int frames = 0;
  for (auto _ : state) {
    // Start the flowers again from time to time, so that they keep growing.
    if (++frames % 180 == 0)
      for (Transform* t : pots->children()) t->gameObject().GetComponent<FlowerPot>()->zonaItem->SetLocalScale({0, 0, 0});
    world.Step(kDt);
  }
  int growing = 0;
  for (Transform* t : pots->children()) growing += t->gameObject().GetComponent<FlowerPot>()->isGrowing();
  state.counters["pots"] = CountPots(*pots);
  state.counters["growing"] = growing;
  state.counters["pouring"] = can->isWatering();
}
BENCHMARK(BM_GardenFrame8PotsGrowingWhileTheCanPours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
