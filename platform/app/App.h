// The running game: window, renderer, sound output, preference store and the world, the boot
// scene, and the main loop (window events -> World::Step -> sound hand-over; the step draws and
// presents). The command line fills AppOptions (app/main.cpp); everything else happens here.
//
//   App app(options);
//   return app.Run();   // exit code: 0, 1 when a requested file could not be made, 2 on a script
//                       // error or when the log or the scene asked for cannot be had
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Script.h"

namespace casita {

class AudioOutput;
class Renderer;
class Window;
class UIRenderer;
class ParticleDrawing;

struct AppOptions {
  bool headless = false;
  int width = 1280;  // window size (headless: drawable pixels)
  int height = 720;
  std::string prefs;                  // preference file; empty: the default place
  std::optional<std::uint32_t> seed;
  float fixedDt = 0;                  // seconds a frame; 0: 1/60 headless or scripted, else real time
  int frames = -1;                    // run this many frames, then quit (-1: until closed)
  std::string script, screenshot, dump, log;
  bool verbose = false;
  std::string lang;
  std::string scene;                  // boot scene; empty: "Boot", else "Demo"
  std::string recordAudio;            // WAV of everything the run played (no sound device then)
};

class App final : public ScriptHost {
 public:
  static constexpr float kScriptedDt = 1.0f / 60.0f;  // headless and scripted runs
  static constexpr float kMaxFrameDt = 0.1f;           // a stall never jumps the game further
  static constexpr int kRecordingRate = 44100;         // --record-audio: the rate of the clips

  explicit App(AppOptions options);
  ~App() override;

  int Run();

  // ---- ScriptHost ----
  bool StepFrame() override;
  float frameSeconds() const override { return dt_; }
  World& world() override { return *world_; }
  bool SaveScreenshot(const std::string& file, std::string& why) override;

 private:
  bool Start();  // false: the run cannot start as asked (the message is out)
  void OpenBootScene();
  bool Frame(float dt);
  int RunScript();
  int Finish(int code);
  float RealFrameSeconds();

  AppOptions options_;
  float dt_ = kScriptedDt;
  bool fixed_ = true;
  std::unique_ptr<World> world_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UIRenderer> ui_;              // draws canvases through the renderer
  std::unique_ptr<ParticleDrawing> particles_;  // draws particle systems through it
  std::unique_ptr<AudioOutput> audio_;
  std::uint64_t lastTicks_ = 0;
  double minFrameSeconds_ = 1.0 / 60.0;  // one refresh of the display: interactive frames sleep to here
  bool quit_ = false;
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
  bool firstFrameLogged_ = false;
};

}  // namespace casita
