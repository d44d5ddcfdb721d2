// The built game, run as a player or a test script would run it: a script that taps, drags and
// takes a screenshot; scripts with mistakes; headless and windowed runs without a sound card;
// a real window under Xvfb; command lines that must be refused.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// ==== running the binary ===========================================================================

using casita::test::Environment;
using casita::test::FinishGame;
using casita::test::ReadFile;
using casita::test::RunGame;
using casita::test::StartGame;
using RunResult = casita::test::GameRun;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
  return false;
}

int CountLinesStartingWith(const std::string& text, const std::string& prefix) {
  std::stringstream ss(text);
  int n = 0;
  for (std::string line; std::getline(ss, line);) n += line.rfind(prefix, 0) == 0;
  return n;
}

struct Png {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;  // one pixel a value, 0xRRGGBBAA
  uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Png> LoadPng(const fs::path& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  Png png{s->w, s->h, {}};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    png.rgba.insert(png.rgba.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return png;
}

// ==== fixture ======================================================================================

class GameRunTest : public ::testing::Test {
 protected:
  GameRunTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("casita-e2e-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~GameRunTest() override {
    if (!HasFailure()) fs::remove_all(dir_);  // kept on failure, to look at
  }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  fs::path WriteScript(const std::string& text) const {
    const fs::path file = Path("script.txt");
    std::ofstream(file) << text;
    return file;
  }

  // The game with the options every test wants: its own preference file and log.
  RunResult Game(std::vector<std::string> options, const Environment& env = {}) const {
    std::vector<std::string> argv = {CASITA_GAME_BINARY, "--prefs", Path("prefs.sqlite3").string(), "--log",
                                     Path("game.log").string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return RunGame(argv, dir_, env);
  }

  std::string GameLog() const { return ReadFile(Path("game.log")); }

  fs::path dir_;
};

// ==== scripts =======================================================================================

TEST_F(GameRunTest, ScriptThatTapsAndDragsSavesTheScreenshotDumpAndLog) {
  const auto script = WriteScript(
      "# a short visit of the demo room\n"
      "wait 0.2\n"
      "tap 960 540\n"
      "tap @Room/Pet\n"
      "drag @Room/Adult 1400 700 0.5\n"
      "key escape\n"
      "screenshot " + Path("shots/visit.png").string() + "\n"
      "dump " + Path("state.json").string() + "\n"
      "log " + Path("script.log").string() + "\n"
      "quit\n"
      "frames 100000\n");
  const RunResult r = Game({"--headless", "--scene", "Demo", "--size", "960x540", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const auto png = LoadPng(Path("shots/visit.png"));
  ASSERT_TRUE(png.has_value()) << "no readable PNG";
  EXPECT_EQ(png->width, 960);
  EXPECT_EQ(png->height, 540);
  EXPECT_EQ(png->At(0, 0), 0xfbe9d0ffu);  // the demo camera's background

  const auto state = nlohmann::json::parse(ReadFile(Path("state.json")));
  EXPECT_TRUE(state["prefs"].is_object());
  // 0.2 s of waiting (12 frames), two taps (4), the drag (1 + 30 + 1), the key (1).
  EXPECT_EQ(state["frame"], 12 + 4 + 32 + 1);
  bool petListed = false;
  for (const auto& o : state["objects"]) petListed = petListed || o["path"] == "Room/Pet";
  EXPECT_TRUE(petListed);
  EXPECT_NE(ReadFile(Path("script.log")).find("app: scene Demo"), std::string::npos);
}

TEST_F(GameRunTest, ScriptMistakeNamesItsLineAndFails) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  const Case cases[] = {
      {"wait 0.1\nframes 2\nfly 3 4\n", ":3: ", "unknown command 'fly'"},
      {"# first\ntap 10 ten\n", ":2: ", "bad number 'ten'"},
      {"frames 1\nframes 1\ntap @Room/Nobody\n", ":3: ", "no object 'Room/Nobody'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto script = WriteScript(c.text);
    const RunResult r = Game({"--headless", "--scene", "Demo", "--script", script.string()});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(script.string() + c.where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
  }
}

// ==== runs without a sound card =======================================================================

TEST_F(GameRunTest, RunsWithoutASoundCardAndSaysSoOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"headless", {"--headless"}},
      {"window on the offscreen driver", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("game.log"));
    fs::remove(Path("last.png"));
    auto options = c.options;
    for (const char* o : {"--frames", "5", "--screenshot", "last.png"}) options.push_back(o);
    options.back() = Path("last.png").string();
    const RunResult r = Game(options);  // the dummy driver: no sound card
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = GameLog();
    EXPECT_EQ(CountLinesStartingWith(log, "audio:"), 1) << log;
    EXPECT_NE(log.find("running silent"), std::string::npos) << log;
    EXPECT_TRUE(LoadPng(Path("last.png")).has_value());
  }
}

// A --scene that names no scene is a mistake of the command line: the run ends before anything
// opens, saying so, instead of playing an empty world.
TEST_F(GameRunTest, MissingBootSceneEndsTheRunAndSaysSo) {
  const RunResult r = Game({"--headless", "--scene", "NoSuchScene", "--frames", "2", "--dump",
                            Path("state.json").string()});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("no scene 'NoSuchScene' (the scenes are: "), std::string::npos) << r.err;
  EXPECT_NE(GameLog().find("app: no scene 'NoSuchScene'"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("state.json"))) << "nothing ran, so nothing is dumped";
}

// ==== a real window ===================================================================================

TEST_F(GameRunTest, OpensAWindowUnderXvfb) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const RunResult r =
      RunGame({"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", CASITA_GAME_BINARY, "--prefs",
           Path("prefs.sqlite3").string(), "--log", Path("game.log").string(), "--scene", "Demo", "--frames",
           "10", "--screenshot", Path("window.png").string()},
          dir_, {{"SDL_VIDEODRIVER", std::nullopt}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string log = GameLog();
  EXPECT_NE(log.find("(x11)"), std::string::npos) << log;  // a real X11 window, not offscreen
  const auto png = LoadPng(Path("window.png"));
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->At(0, 0), 0xfbe9d0ffu);
}

TEST_F(GameRunTest, ClosingTheWindowQuitsCleanly) {
  // An interactive run on real time; SDL turns SIGTERM into the same quit event as the close
  // button of the window.
  const pid_t pid = StartGame({CASITA_GAME_BINARY, "--prefs", Path("prefs.sqlite3").string(), "--log",
                           Path("game.log").string(), "--scene", "Demo"},
                          dir_);
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (GameLog().find("app: first frame") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames of real time
  kill(pid, SIGTERM);
  const RunResult r = FinishGame(pid, dir_);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string log = GameLog();
  const auto closed = log.find("app: window closed"), quit = log.find("app: quit");
  ASSERT_NE(closed, std::string::npos) << log;
  EXPECT_TRUE(quit != std::string::npos && quit > closed) << log;  // the orderly shutdown ran
}

// ==== the command line ================================================================================

TEST_F(GameRunTest, BadCommandLinesAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "12"}, {"--size", "10x10"}, {"--fixed-dt", "0"}, {"--frames", "-1"},
      {"--script", "/no/such/script.txt"}, {"--no-such-option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] + (c.size() > 1 ? " " + c[1] : ""));
    auto options = c;
    options.insert(options.begin(), "--headless");
    const RunResult r = Game(options);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(r.err.empty() && r.out.empty());
  }
  const RunResult version = Game({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("casita ", 0), 0u) << version.out;
}

// ==== every screen shape ==============================================================================

// From 4:3 to 21:9 and in portrait the picture fills the window: no border of the window shows
// the camera's plain background (bars), on the title menu or in a room.
TEST_F(GameRunTest, EveryScreenShapeIsFilledWithoutBars) {
  constexpr uint32_t kCameraBackground = 0xf6e3c6ffu;  // the main scene camera's colour
  const auto script = WriteScript(
      "wait 1\n"
      "screenshot " + Path("title.png").string() + "\n"
      "tap @Title/Play\n"
      "wait 1.5\n"
      "screenshot " + Path("room.png").string() + "\n");
  struct Shape {
    const char* size;
    int w, h;
  };
  for (const Shape s : {Shape{"1920x1080", 1920, 1080}, Shape{"2400x1080", 2400, 1080}, Shape{"1440x1080", 1440, 1080},
                        Shape{"800x1280", 800, 1280}}) {
    SCOPED_TRACE(s.size);
    const RunResult r = Game({"--headless", "--size", s.size, "--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* shot : {"title.png", "room.png"}) {
      SCOPED_TRACE(shot);
      const auto png = LoadPng(Path(shot));
      ASSERT_TRUE(png.has_value());
      ASSERT_EQ(png->width, s.w);
      ASSERT_EQ(png->height, s.h);
      // Each border, one pixel in from the edge, shows the picture, not the camera's colour.
      struct Border {
        const char* name;
        int x0, y0, dx, dy, n;
      };
      const Border borders[] = {{"top", 0, 1, 1, 0, s.w},
                                {"bottom", 0, s.h - 2, 1, 0, s.w},
                                {"left", 1, 0, 0, 1, s.h},
                                {"right", s.w - 2, 0, 0, 1, s.h}};
      for (const Border& b : borders) {
        int bare = 0;
        for (int i = 0; i < b.n; ++i) bare += png->At(b.x0 + i * b.dx, b.y0 + i * b.dy) == kCameraBackground;
        EXPECT_EQ(bare, 0) << b.name << " border: " << bare << " of " << b.n << " pixels are the camera's colour";
      }
    }
  }
}

}  // namespace
