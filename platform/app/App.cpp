// Start-up (log, settings, preference store, window, renderer, sound, boot scene), the main
// loop in its three forms (interactive, a number of frames, a script) and an orderly shutdown
// that waits for the preference store's writer.
#include "platform/app/App.h"

#include "platform/particles/ParticleDrawing.h"
#include "platform/ui/UIRenderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/AppSettings.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoad.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace casita {
namespace {

constexpr int kFallbackRefreshHz = 60;  // when the display does not say, or vsync is refused
constexpr const char* kIconSprite = "UI/AppIcon";  // the window's icon, drawn by the art generator

double Seconds(std::uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Complain(const std::string& line) {
  std::fprintf(stderr, "casita: %s\n", line.c_str());
  Log::Write("app: " + line);
}

}  // namespace

// ==== start-up ================================================================================

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() { Finish(0); }

bool App::Start() {
  Log::SetVerbose(options_.verbose);
  // What the command line asked for must be there before anything opens: a log that cannot be
  // written or a scene that does not exist ends the run at once with a message.
  if (!options_.log.empty() && !Log::SetFile(options_.log)) {
    Complain("cannot write the log to " + options_.log);
    return false;
  }
  if (!options_.scene.empty() && !Resources::FindFile("scenes", options_.scene, {".json"})) {
    std::string known;
    for (const std::string& name : SceneLoader::SceneNames()) known += (known.empty() ? "" : ", ") + name;
    Complain("no scene '" + options_.scene + "' (the scenes are: " + known + ")");
    return false;
  }
  AppSettings::lang = options_.lang;
  AppSettings::headless = options_.headless;
  AppSettings::seed = options_.seed;
  if (options_.seed) Random::InitState(*options_.seed);
  // The offscreen driver must be chosen before SDL starts its video.
  if (options_.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  const bool scripted = options_.headless || !options_.script.empty() || options_.frames >= 0;
  fixed_ = options_.fixedDt > 0 || scripted;
  dt_ = options_.fixedDt > 0 ? options_.fixedDt : kScriptedDt;
  SceneManager::waitForLoadsEachFrame = fixed_;
  Time::Reset();
  if (!fixed_) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    Time::realtimeSource = [start] { return Seconds(SDL_GetPerformanceCounter() - start); };
  }
  Log::Write("app: casita " CASITA_VERSION ", " + std::to_string(options_.width) + "x" +
             std::to_string(options_.height) + (options_.headless ? ", headless" : "") +
             (fixed_ ? ", fixed dt " + std::to_string(dt_) : ", real time"));
  std::string roots;
  for (const std::string& root : Resources::Roots()) roots += (roots.empty() ? "" : ", ") + root;
  Log::Write("app: data in " + roots);

  PlayerPrefs::Open(options_.prefs);
  window_ = Window::Create({.width = options_.width,
                            .height = options_.height,
                            .headless = options_.headless,
                            .icon = Resources::FindFile("sprites", kIconSprite, {".png"}).value_or(""),
                            .appId = DeviceInfo::kPackageIdentifier});
  // Without a display a windowed run would play where nobody sees it: say so and stop.
  if (!options_.headless && !window_->visible()) {
    Complain("no display: no window can be opened here (is DISPLAY or WAYLAND_DISPLAY set?); "
             "--headless runs without one");
    window_.reset();
    PlayerPrefs::Close();
    return false;
  }
  world_ = std::make_unique<World>();
  renderer_ = std::make_unique<Renderer>(*world_, *window_);
  ui_ = std::make_unique<UIRenderer>(*world_, *renderer_);
  particles_ = std::make_unique<ParticleDrawing>(*world_, *renderer_);
  if (!fixed_) {
    // A played window: no more frames than the display shows, and none at all while nothing
    // on screen changes (vsync alone does not hold back a driver without it, such as Xvfb).
    renderer_->skipUnchangedFrames = true;
    SDL_DisplayMode mode{};
    int hz = kFallbackRefreshHz;
    if (window_->sdlWindow() && SDL_GetWindowDisplayMode(window_->sdlWindow(), &mode) == 0 && mode.refresh_rate > 0)
      hz = mode.refresh_rate;
    minFrameSeconds_ = 1.0 / hz;
    Log::Write("app: frames capped at " + std::to_string(hz) + " Hz");
  }
  if (!options_.recordAudio.empty()) {
    Log::Write("audio: recording the run to " + options_.recordAudio);
    audio_ = std::make_unique<RecordingAudioOutput>(AudioFormat{kRecordingRate, 2});
  } else {
    audio_ = OpenAudioOutput({.headless = options_.headless});
  }
  audio_->Attach(*world_);
  OpenBootScene();
  return true;
}

void App::OpenBootScene() {
  std::string name = options_.scene;
  if (name.empty()) name = Resources::FindFile("scenes", "Boot", {".json"}) ? "Boot" : "Demo";
  if (Resources::FindFile("scenes", name, {".json"})) {
    const LoadResult r = SceneLoader::LoadScene(*world_, name, LoadMode::Single);
    Log::Write("app: scene " + name + " (" + std::to_string(r.errors.size()) + " errors)");
    return;
  }
  Log::Write("app: no scene '" + name + "', opening an empty world");
  GameObject* cam = world_->CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
}

// ==== the loop ================================================================================

bool App::Frame(float dt) {
  if (quit_) return false;
  if (window_->PumpEvents() == PumpResult::Quit) {
    Log::Write("app: window closed");
    quit_ = true;
    return false;
  }
  world_->Step(dt);
  // F11 (from the keyboard or a script) switches fullscreen between two frames.
  if (Input::GetKeyDown(KeyCode::F11)) window_->ToggleFullscreen();
  audio_->Frame(*world_);
  if (!firstFrameLogged_) {
    firstFrameLogged_ = true;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_);
    Log::Write("app: first frame after " + std::to_string(static_cast<int>(ms.count())) + " ms");
  }
  return true;
}

bool App::StepFrame() { return Frame(dt_); }

float App::RealFrameSeconds() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastTicks_ != 0) {
    const double spent = Seconds(now - lastTicks_);
    if (spent < minFrameSeconds_) {
      SDL_Delay(static_cast<Uint32>((minFrameSeconds_ - spent) * 1000.0));
      now = SDL_GetPerformanceCounter();
    }
  }
  const double dt = lastTicks_ == 0 ? kScriptedDt : Seconds(now - lastTicks_);
  lastTicks_ = now;
  return static_cast<float>(std::min<double>(dt, kMaxFrameDt));
}

int App::RunScript() {
  std::string text, why;
  if (!ReadScriptFile(options_.script, text, why)) {
    Complain("cannot use the script " + options_.script + ": " + why);
    return 2;
  }
  std::optional<ScriptError> error;
  const Script script = Script::Parse(text, error);
  if (!error) error = ScriptRunner(*this).Run(script);
  if (!error) return 0;
  Complain(options_.script + ":" + std::to_string(error->line) + ": " + error->message);
  return 2;
}

int App::Run() {
  if (!Start()) {
    Log::SetFile("");
    return 2;
  }
  int code = 0;
  if (!options_.script.empty()) {
    code = RunScript();
  } else if (options_.frames >= 0) {
    for (int i = 0; i < options_.frames && Frame(dt_); ++i) {}
  } else if (!window_->sdlWindow()) {
    // Nobody could ever close an invisible interactive run: say why and stop.
    Complain("no window could be opened (no display?); --headless with --frames or --script runs without one");
    code = 1;
  } else {
    while (Frame(fixed_ ? dt_ : RealFrameSeconds())) {}
  }
  return Finish(code);
}

// ==== files and shutdown ======================================================================

bool App::SaveScreenshot(const std::string& file, std::string& why) {
  if (!renderer_ || !renderer_->drawing()) {
    why = "nothing is drawn in this run (no renderer)";
    return false;
  }
  if (renderer_->framesDrawn() == 0) StepFrame();
  std::error_code ec;
  const auto parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (renderer_->SaveScreenshot(file)) return true;
  why = "cannot save " + file;
  return false;
}

int App::Finish(int code) {
  if (!world_) return code;
  std::string why;
  if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot, why)) {
    Complain("screenshot: " + why);
    code = std::max(code, 1);
  }
  if (!options_.dump.empty() && !WriteTextFile(options_.dump, DumpGameStateText(*world_), why)) {
    Complain("dump: " + why);
    code = std::max(code, 1);
  }
  if (auto* recorder = dynamic_cast<RecordingAudioOutput*>(audio_.get());
      recorder && !recorder->Save(options_.recordAudio)) {
    Complain("record-audio: cannot write " + options_.recordAudio);
    code = std::max(code, 1);
  }
  // The renderer draws the world and the window's renderer: it goes first; the world's last
  // hooks may still save preferences, so the store closes after it, waiting for its writer.
  particles_.reset();
  ui_.reset();
  renderer_.reset();
  world_.reset();
  audio_.reset();
  window_.reset();
  PlayerPrefs::Close();
  Log::Write("app: quit");
  Log::SetFile("");
  return code;
}

}  // namespace casita
