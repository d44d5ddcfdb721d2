// Costs of the mini-games, in the main scene drawn at 1920x1080 on this machine's GL (headless,
// SDL's offscreen driver):
// - the bake's read-back of a render texture into the canvas texture, at 1920x1080 and at the
//   shipped PaintBoard's 1400x800 (goal <= 8 ms at 1080p);
// - a painting frame with six live trails, the sixth following the finger, and the frame of a bake
//   of six live trails (goal: no frame above 33 ms; max_frame_ms is the slowest one seen;
//   cpu_ms_per_frame is the CPU time of all the process's threads a frame, GL's drawing threads
//   included, which a loaded machine changes much less than the wall time);
// - a frame with each panel that covers the screen open over its room (pizza maker, mirror,
//   keyboard, painting board), nobody touching it: the main camera draws only the panel's own
//   layer, so the room under it costs nothing;
// - a glissando over the keyboard's 25 keys in one second, mixed as the sound card would pull it
//   (goal: every buffer mixed well inside its own duration, so no underrun, and a peak below full
//   scale; buffer_load is the slowest buffer's mixing time over its duration).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharController.h"
#include "core/GameHudController.h"
#include "core/SplashManager.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "minigames/PaintFacesMiniGame.h"
#include "minigames/PaintMiniGameScript.h"
#include "minigames/TeclaMusicalScript.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleDrawing.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPlayroom = 4;

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of all the process's threads so far, in ms.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

Window& SharedWindow() {
  static std::unique_ptr<Window> w = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
  return *w;
}

// The main scene drawn as the app draws it, play started and the playroom shown.
struct House {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UIRenderer> ui;
  std::unique_ptr<ParticleDrawing> particles;

  House() {
    Time::Reset();
    Input::Reset();
    Random::InitState(5);
    PlayerPrefs::OpenInMemory();
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    ui = std::make_unique<UIRenderer>(*world, *renderer);
    particles = std::make_unique<ParticleDrawing>(*world, *renderer);
    SceneLoader::LoadScene(*world, "Main", LoadMode::Single);
    world->Step(kDt);
    GameHudController::Instance->splashManager->PlayGame();
    Frames(120);
    RoomManager::Instance->roomControllers[0]->gameObject().SetActive(false);
    RoomManager::Instance->roomControllers[kPlayroom]->gameObject().SetActive(true);
    Frames(60);
  }
  ~House() {
    particles.reset();
    ui.reset();
    renderer.reset();
    world.reset();
    Input::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kDt);
  }
  // One frame to the end of the GPU's work, in ms; its CPU time (all threads) adds to cpuMs.
  double TimedFrame() {
    const double cpu = ProcessCpuMs();
    const auto t = Clock::now();
    world->Step(kDt);
    renderer->Finish();
    const double ms = MsSince(t);
    cpuMs += ProcessCpuMs() - cpu;
    ++timedFrames;
    return ms;
  }
  double CpuMsPerFrame() const { return timedFrames ? cpuMs / timedFrames : 0; }
  double cpuMs = 0;
  int timedFrames = 0;
  GameObject* Open(const std::string& path) {
    GameObject* go = world->Find(path);
    if (go) go->SetActive(true);
    Frames(30);
    return go;
  }
};

Vec2 ToScreen(Vec3 world) {
  const Vec3 s = Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// A zigzag over the canvas (14 x 8 world units around the middle), one point a frame.
Vec3 ZigzagPoint(int stroke, int step) {
  const float x = -6.0f + 0.2f * static_cast<float>(step % 60);
  const float y = -3.0f + 1.1f * static_cast<float>(stroke) + ((step / 4) % 2 ? 0.3f : -0.3f);
  return {x, y, 0};
}

// Paints `count` strokes of 40 frames with brushes 0, 1, 2... and lets go of all but the last
// when `lastHeld`; the bake on release is put off, so every stroke stays a live trail.
void PaintStrokes(House& house, PaintMiniGameScript& painter, int count, bool lastHeld) {
  for (int s = 0; s < count; ++s) {
    painter.ChangeBrush(s % PaintMiniGameScript::kBrushCount);
    Input::QueuePointerDown(ToScreen(ZigzagPoint(s, 0)));
    house.Frames(1);
    for (int i = 1; i < 40; ++i) {
      Input::QueuePointerMove(ToScreen(ZigzagPoint(s, i)));
      house.Frames(1);
    }
    if (lastHeld && s == count - 1) return;
    painter.lastCleanTime = Time::time;
    Input::QueuePointerUp(ToScreen(ZigzagPoint(s, 39)));
    house.Frames(1);
  }
}

// ==== the bake's read-back ========================================================================

void BM_PaintBakeReadBack(benchmark::State& state) {
  World world;
  Renderer renderer(world, SharedWindow());
  GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* boardCam = world.CreateObject("BoardCamera");
  boardCam->transform().SetPosition({0, 0, -10});
  auto* c = boardCam->AddComponent<Camera>();
  c->targetTexture = std::make_shared<Texture>();
  c->targetTexture->width = static_cast<int>(state.range(0));
  c->targetTexture->height = static_cast<int>(state.range(1));
  c->targetTexture->renderTarget = true;
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(Texture::Create(1400, 800, Color::White()));
  auto tex = Texture::Create(c->targetTexture->width, c->targetTexture->height, Color::Black());
  world.Step(kDt);
  if (!renderer.ReadPixels(*c->targetTexture, *tex)) return state.SkipWithError("nothing to read back (no GL?)");
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Step(kDt);  // a fresh picture in the render texture
    renderer.Finish();
    state.ResumeTiming();
    const auto t = Clock::now();
    renderer.ReadPixels(*c->targetTexture, *tex);
    worst = std::max(worst, MsSince(t));
  }
  state.counters["max_ms"] = worst;
  state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_PaintBakeReadBack)->Args({1920, 1080})->Args({1400, 800})->Unit(benchmark::kMillisecond)->Iterations(100);

// ==== painting frames =============================================================================

// Five finished strokes and a sixth one following the finger; the trails keep growing as the
// finger moves, so the run is capped at five seconds of painting.
void BM_PaintFrameSixLiveTrails(benchmark::State& state) {
  House house;
  house.Open("MiniGames/PaintGame");
  PaintMiniGameScript* painter = PaintMiniGameScript::Instance.get();
  if (!painter || !painter->target) return state.SkipWithError("no painting board in the main scene");
  PaintStrokes(house, *painter, 6, true);
  const int live = static_cast<int>(painter->target->transform().childCount());
  double worst = 0;
  int step = 40;
  for (auto _ : state) {
    Input::QueuePointerMove(ToScreen(ZigzagPoint(5, step++)));
    const double ms = house.TimedFrame();
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["max_frame_ms"] = worst;
  state.counters["cpu_ms_per_frame"] = house.CpuMsPerFrame();
  state.counters["live_trails"] = live;
}
BENCHMARK(BM_PaintFrameSixLiveTrails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// Six live trails baked: the frame that reads the board back (at its end) and the next one,
// in which the trails are gone. Each iteration paints its six strokes first, untimed.
void BM_PaintBakeOfSixLiveTrails(benchmark::State& state) {
  House house;
  house.Open("MiniGames/PaintGame");
  PaintMiniGameScript* painter = PaintMiniGameScript::Instance.get();
  if (!painter || !painter->target) return state.SkipWithError("no painting board in the main scene");
  double worst = 0;
  int baked = 0;
  for (auto _ : state) {
    PaintStrokes(house, *painter, 6, false);
    const int before = painter->bakeCount();
    painter->Clean();
    const double a = house.TimedFrame();
    const double b = house.TimedFrame();
    worst = std::max({worst, a, b});
    baked += painter->bakeCount() - before;
    state.SetIterationTime((a + b) / 1000);
  }
  state.counters["max_frame_ms"] = worst;
  state.counters["cpu_ms_per_frame"] = house.CpuMsPerFrame();
  state.counters["bakes"] = baked;
  state.SetLabel("two frames: the bake's and the next");
}
BENCHMARK(BM_PaintBakeOfSixLiveTrails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ==== a frame with a covering panel open ========================================================

// The panels that cover the screen, each with the room it is opened from (the mirror shows a
// character of its room).
struct CoveringPanel {
  const char* path;
  int room;
};
constexpr CoveringPanel kCoveringPanels[] = {
    {"MiniGames/PizzaGame", 1}, {"MiniGames/MirrorGame", 2}, {"MiniGames/MusicGame", 4}, {"MiniGames/PaintGame", 4}};

// Frames with the panel open over its room, nobody touching the screen: what the panel costs to
// show, and, before its pictures were on a layer of its own, the room drawn under it.
void BM_FrameWithACoveringPanelOpen(benchmark::State& state) {
  const CoveringPanel& panel = kCoveringPanels[state.range(0)];
  House house;
  auto& rooms = RoomManager::Instance->roomControllers;
  rooms[kPlayroom]->gameObject().SetActive(false);
  RoomController* room = rooms[panel.room].get();
  room->gameObject().SetActive(true);
  house.Frames(30);
  GameObject* game = house.world->Find(panel.path);
  if (!game) return state.SkipWithError("no such panel in the main scene");
  if (auto* mirror = game->GetComponent<PaintFacesMiniGame>()) {
    // Someone in the room to look in the mirror, made as the selector makes a character.
    GameHudController* hud = GameHudController::Instance.get();
    GameObject* pf = hud->characterPfs.empty() ? nullptr : hud->characterPfs[0].get();
    GameObject* copy = pf ? house.world->Instantiate(*pf, room->zonaSpawnInGameCharacters.get()) : nullptr;
    CharController* cc = copy ? copy->GetComponent<CharController>() : nullptr;
    if (!cc) return state.SkipWithError("no character to show in the mirror");
    cc->BuildWhenShown(hud->chararacters[0]);
    house.Frames(2);
    mirror->charToChange = cc;
  }
  house.Open(panel.path);
  if (!game->activeSelf()) return state.SkipWithError("the panel closed itself");
  double worst = 0;
  for (auto _ : state) {
    const double ms = house.TimedFrame();
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["max_frame_ms"] = worst;
  state.counters["cpu_ms_per_frame"] = house.CpuMsPerFrame();
  state.counters["items_drawn"] = house.renderer->stats().items;
  state.SetLabel(panel.path + 10);  // without "MiniGames/"
}
BENCHMARK(BM_FrameWithACoveringPanelOpen)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// ==== the keyboard ================================================================================

// The keyboard's keys in the order of their notes.
std::vector<TeclaMusicalScript*> KeysByNote(World& world) {
  std::vector<TeclaMusicalScript*> keys = world.FindObjectsOfType<TeclaMusicalScript>();
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return a->notaId < b->notaId; });
  return keys;
}

// One second of glissando each iteration: the 25 keys from the lowest to the highest, a key
// every 2.4 frames, as a finger sliding along them plays them. The mixer is pulled the way the
// sound card pulls it, 1024 frames at 48 kHz at a time, after each game frame.
void BM_KeyboardGlissando25NotesInOneSecond(benchmark::State& state) {
  constexpr AudioFormat kFormat{48000, 2};
  constexpr int kBufferFrames = 1024;
  constexpr int kFramesPerSecond = 60;
  House house;
  house.world->audioAdvancesByGameTime = false;
  Mixer mixer(kFormat);
  house.Open("MiniGames/MusicGame");
  std::vector<TeclaMusicalScript*> keys = KeysByNote(*house.world);
  if (keys.size() != 25) return state.SkipWithError("the keyboard has no 25 keys");
  std::vector<float> buffer(static_cast<std::size_t>(kBufferFrames) * kFormat.channels);
  const double bufferMs = 1000.0 * kBufferFrames / kFormat.sampleRate;
  double owed = 0, worstMs = 0, mixedMs = 0;
  float peak = 0;
  std::size_t voices = 0;
  long buffers = 0;
  for (auto _ : state) {
    for (TeclaMusicalScript* key : keys) key->Unlock();
    std::size_t next = 0;
    for (int f = 0; f < kFramesPerSecond; ++f) {
      while (next < keys.size() && static_cast<int>(next * kFramesPerSecond / keys.size()) == f) keys[next++]->TocarNota();
      house.world->Step(1.0f / kFramesPerSecond);
      mixer.Sync(*house.world);
      voices = std::max(voices, mixer.VoiceCount());
      for (owed += static_cast<double>(kFormat.sampleRate) / kFramesPerSecond; owed >= kBufferFrames; owed -= kBufferFrames) {
        const auto t = Clock::now();
        mixer.Render(buffer.data(), kBufferFrames);
        const double ms = MsSince(t);
        worstMs = std::max(worstMs, ms);
        mixedMs += ms;
        ++buffers;
        for (float s : buffer) peak = std::max(peak, std::fabs(s));
      }
    }
  }
  state.counters["buffer_ms"] = buffers ? mixedMs / buffers : 0;
  state.counters["max_buffer_ms"] = worstMs;
  state.counters["buffer_load"] = worstMs / bufferMs;
  state.counters["peak"] = peak;
  state.counters["peak_dbfs"] = peak > 0 ? 20 * std::log10(peak) : -200;
  state.counters["max_voices"] = static_cast<double>(voices);
}
BENCHMARK(BM_KeyboardGlissando25NotesInOneSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
