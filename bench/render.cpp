// Drawing speed on this machine's GL (headless, SDL's offscreen driver): a 1920x1080 frame of
// 500 sprites, a frame with 50 masked sprites, opening the window to the first frame, the fixed
// cost of a frame, and the falling-items workload (64x64 sprites, falling or at rest on whole
// pixels; see FallingSprites.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FallingSprites.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/window/Window.h"

namespace casita {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTextures = 24;  // distinct pictures, as a room of the house has

Window& SharedWindow() {
  static std::unique_ptr<Window> w = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
  return *w;
}

// A round-cornered blob with soft edges, like the house's art: alpha varies across it.
std::shared_ptr<Texture> Blob(int size, Color c) {
  auto t = Texture::Create(size, size, c);
  const float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy) / r;
      t->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<uint8_t>(d > 1 ? 0 : d > 0.9f ? (1 - d) * 10 * 255 : 255);
    }
  return t;
}

struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<Renderer> renderer;
  Scene() {
    GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
  }
  ~Scene() {
    renderer.reset();
    world.reset();
  }
  // Sprites scattered over the view, sizes 0.6..2 units, mixed orders and rotations.
  std::vector<SpriteRenderer*> Scatter(int count, const std::vector<std::shared_ptr<Sprite>>& sprites) {
    std::vector<SpriteRenderer*> out;
    for (int i = 0; i < count; ++i) {
      GameObject* go = world->CreateObject("Sprite");
      go->transform().SetPosition({Random::Range(-9.f, 9.f), Random::Range(-5.f, 5.f), 0});
      go->transform().SetLocalEulerAngles({0, 0, Random::Range(0.f, 360.f)});
      const float s = Random::Range(0.6f, 1.6f);
      go->transform().SetLocalScale({s, s, 1});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
      sr->sortingOrder = Random::Range(0, 50);
      out.push_back(sr);
    }
    return out;
  }
  void Frame() {
    world->Step(1.0f / 60);
    renderer->Finish();
  }
};

std::vector<std::shared_ptr<Sprite>> Sprites() {
  std::vector<std::shared_ptr<Sprite>> out;
  for (int i = 0; i < kTextures; ++i)
    out.push_back(Sprite::Create(Blob(128, {Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), 0.5f, 1})));
  return out;
}

// What the app does before the player sees anything: video up, window and renderer made, an
// empty scene drawn once. Runs first, before the shared window exists.
void BM_OpenToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto window = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    Renderer renderer(world, *window);
    world.Step(1.0f / 60);
    renderer.Finish();
    benchmark::DoNotOptimize(renderer.framesDrawn());
  }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Frame500Sprites(benchmark::State& state) {
  Random::InitState(7);
  Scene scene;
  scene.Scatter(500, Sprites());
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["items"] = scene.renderer->stats().items;
  state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
}
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond)->MinTime(2);

// 50 masked sprites interleaved in the order with 150 plain ones, so that each masked sprite
// is a run of its own (the worst case), under 4 masks.
void BM_Frame50MaskedSprites(benchmark::State& state) {
  Random::InitState(11);
  Scene scene;
  auto sprites = Sprites();
  auto all = scene.Scatter(200, sprites);
  for (int i = 0; i < 200; ++i) {
    all[i]->sortingOrder = i;
    if (i % 4 == 0)
      all[i]->maskInteraction =
          (i / 4) % 2 ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::VisibleOutsideMask;
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* go = scene.world->CreateObject("Mask");
    go->transform().SetPosition({-6.f + 4 * i, 0, 0});
    go->transform().SetLocalScale({3, 6, 1});
    go->AddComponent<SpriteMask>()->sprite = Sprite::Create(Blob(128, Color::White()));
  }
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["maskRuns"] = scene.renderer->stats().maskGroups;
  state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
}
BENCHMARK(BM_Frame50MaskedSprites)->Unit(benchmark::kMillisecond)->MinTime(2);

// A frame with nothing in it but the camera's clear.
void BM_FixedFrame(benchmark::State& state) {
  bench::FallingSprites scene(SharedWindow(), 0);
  scene.Frame();
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_FixedFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// savings:0 draws without the fill savings (trimmed margins, nearest sampling), for the ratio.
void BM_FallingFrame(benchmark::State& state) {
  bench::FallingSprites scene(SharedWindow(), static_cast<int>(state.range(0)), state.range(1) != 0);
  scene.renderer().trimMargins = scene.renderer().nearestWhereExact = state.range(2) != 0;
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetLabel(std::string(state.range(1) ? "at rest on whole pixels" : "falling") +
                 (state.range(2) ? "" : ", no fill savings"));
  state.counters["drawCalls"] = scene.renderer().stats().drawCalls;
  state.counters["nearest"] = scene.renderer().stats().nearest;
  state.counters["trimmed"] = scene.renderer().stats().trimmed;
}
BENCHMARK(BM_FallingFrame)
    ->ArgNames({"N", "resting", "savings"})
    ->ArgsProduct({{1000, 5000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
}  // namespace casita

BENCHMARK_MAIN();
