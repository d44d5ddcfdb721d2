// A room's first appearance (goal <= 33 ms): the house drawn headless at 1920x1080 as the game
// draws it (sprites, UI, particles), play started in the living room, then a warp through the
// fade to a room never shown before; the figure is the slowest single frame from the warp until
// the room is on screen, its pictures decoded and uploaded on the way. Each room is measured
// once per process, since a picture is decoded only once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/GameHudController.h"
#include "core/SplashManager.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/particles/ParticleDrawing.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxTransitionFrames = 240;

Window& SharedWindow() {
  static std::unique_ptr<Window> w = Window::Create({.width = 1920, .height = 1080, .headless = true});
  return *w;
}

struct DrawnHouse {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UIRenderer> ui;
  std::unique_ptr<ParticleDrawing> particles;

  DrawnHouse() {
    Time::Reset();
    PlayerPrefs::OpenInMemory();
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    ui = std::make_unique<UIRenderer>(*world, *renderer);
    particles = std::make_unique<ParticleDrawing>(*world, *renderer);
    SceneLoader::LoadScene(*world, "Main", LoadMode::Single);
    world->Step(kDt);
    GameHudController::Instance->splashManager->PlayGame();
    for (int i = 0; i < 120; ++i) world->Step(kDt);
  }
  ~DrawnHouse() {
    particles.reset();
    ui.reset();
    renderer.reset();
    world.reset();
  }
  // Seconds of the slowest frame from the warp until `room` is current and drawn once more.
  double SlowestFrameOfAWarpTo(int room) {
    RoomController* target = RoomManager::Instance->roomControllers[room].get();
    RoomManager::Instance->WarpTo(room);
    double slowest = 0;
    for (int i = 0, after = -1; i < kMaxTransitionFrames && after < 1; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      world->Step(kDt);
      renderer->Finish();
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      if (GameHudController::Instance->currentRoom.get() == target) ++after;
    }
    return slowest;
  }
};

void BM_FirstFrameOfARoom(benchmark::State& state) {
  DrawnHouse house;
  const int room = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double s = house.SlowestFrameOfAWarpTo(room);
    if (GameHudController::Instance->currentRoom.get() != RoomManager::Instance->roomControllers[room].get()) {
      state.SkipWithError("the warp did not reach the room");
      break;
    }
    state.SetIterationTime(s);
  }
}
// Rooms 1..5 (the living room, 0, is where play starts); one iteration each: a second visit
// would find the pictures decoded.
BENCHMARK(BM_FirstFrameOfARoom)->ArgName("room")->DenseRange(1, 5)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
