// Frames in a shown 1920x1080 window against the same frames in a hidden one (drawn as in a
// headless run, into the frame texture) in one process: the fixed cost of a frame (a camera
// clearing the screen, nothing else) and the falling-items workload at N = 1, 100, 1000, 5000.
// Needs a display: bench/window_frames.sh runs it on a private Xvfb. Without one every
// benchmark is skipped with a message.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "FallingSprites.h"
#include "platform/log/Log.h"

namespace casita {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The shown window must come first: a hidden window would start SDL's video on the offscreen
// driver, and the shown one would then show nothing.
Window* ShownWindow() {
  static std::unique_ptr<Window> w = [] {
    auto made = Window::Create({.width = kWidth, .height = kHeight, .headless = false});
    return made->visible() ? std::move(made) : nullptr;
  }();
  return w.get();
}

Window* HiddenWindow() {
  if (!ShownWindow()) return nullptr;
  static std::unique_ptr<Window> w = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
  return w->sdlRenderer() ? w.get() : nullptr;
}

Window* WindowFor(benchmark::State& state) {
  Window* w = state.range(0) ? ShownWindow() : HiddenWindow();
  if (!w) state.SkipWithError("no display (run bench/window_frames.sh, which starts Xvfb)");
  return w;
}

void Label(benchmark::State& state) { state.SetLabel(state.range(0) ? "shown window" : "hidden window"); }

// A frame with nothing in it but the camera's clear: what every frame costs before any item.
// With software GL under X (Xvfb) a shown window copies only the part of a frame that changed,
// here none; the ...Swapped rows swap every frame whole, as before that (and as a GPU does).
void BM_FixedFrame(benchmark::State& state) {
  Window* w = WindowFor(state);
  if (!w) return;
  bench::FallingSprites scene(*w, 0);
  scene.Frame();
  for (auto _ : state) scene.Frame();
  Label(state);
  state.counters["presentedPixels"] = scene.renderer().presentedPixels();
}
BENCHMARK(BM_FixedFrame)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FixedFrameSwapped(benchmark::State& state) {
  Window* w = ShownWindow();
  if (!w) return state.SkipWithError("no display (run bench/window_frames.sh, which starts Xvfb)");
  bench::FallingSprites scene(*w, 0);
  scene.renderer().presentChangedPartOnly = false;
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetLabel("shown window, swapped whole");
  state.counters["presentedPixels"] = scene.renderer().presentedPixels();
}
BENCHMARK(BM_FixedFrameSwapped)->Unit(benchmark::kMillisecond);

// N = 1: the fixed frame with one small picture moving, the least a frame that changes costs.
void BM_FallingFrame(benchmark::State& state) {
  Window* w = WindowFor(state);
  if (!w) return;
  bench::FallingSprites scene(*w, static_cast<int>(state.range(1)));
  scene.Frame();
  for (auto _ : state) scene.Frame();
  Label(state);
  state.counters["drawCalls"] = scene.renderer().stats().drawCalls;
  state.counters["presentedPixels"] = scene.renderer().presentedPixels();
}
BENCHMARK(BM_FallingFrame)
    ->ArgNames({"shown", "N"})
    ->ArgsProduct({{0, 1}, {1, 100, 1000, 5000}})
    ->Unit(benchmark::kMillisecond)
    ;

void BM_FallingFrameSwapped(benchmark::State& state) {
  Window* w = ShownWindow();
  if (!w) return state.SkipWithError("no display (run bench/window_frames.sh, which starts Xvfb)");
  bench::FallingSprites scene(*w, static_cast<int>(state.range(0)));
  scene.renderer().presentChangedPartOnly = false;
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetLabel("shown window, swapped whole");
  state.counters["presentedPixels"] = scene.renderer().presentedPixels();
}
BENCHMARK(BM_FallingFrameSwapped)->ArgName("N")->Arg(1)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace casita

BENCHMARK_MAIN();
