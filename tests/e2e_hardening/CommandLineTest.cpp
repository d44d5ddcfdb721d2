// Command lines the game cannot follow: each ends the run at once with a message on stderr that
// says what is wrong, and a non-zero exit code, instead of running on regardless, hanging on a
// device or dying of an exception.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using casita::test::ReadFile;

// The game's environment, inherited from this program: offscreen video, no sound card, and no
// leak checker for the allocations SDL and Mesa keep (set here, after this program's own
// sanitizer has read its options).
const bool kGameEnvironment = [] {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  return true;
}();

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("casita-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Run {
    int code;
    std::string err;
  };
  Run Game(std::vector<std::string> options) {
    options.insert(options.begin(), {CASITA_GAME_BINARY, "--headless", "--size", "320x180", "--prefs",
                                     (dir_ / "prefs.sqlite3").string()});
    const int code = casita::test::SpawnGame(options, dir_);
    return {code, ReadFile(dir_ / "stderr.txt")};
  }
  fs::path dir_;
};

struct Case {
  const char* name;
  std::vector<std::string> options;
  const char* message;  // part of what stderr must say
};

TEST_F(CommandLineTest, OptionsThatCannotWorkEndTheRunWithAMessage) {
  const std::string script = (dir_ / "ok.txt").string();
  std::ofstream(script) << "frames 1\n";
  const std::string big = (dir_ / "big.txt").string();
  std::ofstream(big) << std::string(1024 * 1024 + 1, '#');
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string blocker = (dir_ / "blocker").string();
  std::ofstream(blocker) << "a file where a folder should be";
  const Case cases[] = {
      {"an unknown language", {"--lang", "zz", "--script", script}, "unknown language code 'zz'"},
      {"a frame time that is not a number", {"--fixed-dt", "nan", "--script", script}, "expected a number of seconds"},
      {"an infinite frame time", {"--fixed-dt", "inf", "--script", script}, "expected a number of seconds"},
      {"a scene that does not exist", {"--scene", "NoSuchRoom", "--script", script}, "no scene 'NoSuchRoom'"},
      {"a log that cannot be written", {"--log", blocker + "/game.log", "--script", script}, "cannot write the log"},
      {"a script that is a device", {"--script", "/dev/zero"}, "it is not a regular file"},
      {"a script that is a fifo", {"--script", fifo}, "it is not a regular file"},
      {"a script over a megabyte", {"--script", big}, "it is larger than 1 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Run r = Game(c.options);
    EXPECT_NE(r.code, 0);
    EXPECT_LT(r.code, 128) << "ended by a signal: " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
  }
}

TEST_F(CommandLineTest, TheSameRunWithGoodOptionsWorks) {
  const std::string script = (dir_ / "ok.txt").string();
  std::ofstream(script) << "frames 2\n";
  const Run r = Game({"--lang", "es", "--fixed-dt", "0.02", "--scene", "Demo", "--log", (dir_ / "game.log").string(),
                      "--script", script});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(ReadFile(dir_ / "game.log").find("app: scene Demo"), std::string::npos);
}

TEST_F(CommandLineTest, WithoutADisplayAWindowedRunSaysSoAndStops) {
  const std::string script = (dir_ / "ok.txt").string();
  std::ofstream(script) << "frames 1\n";
  // No display to open a window on, and no video driver asked for by name.
  const casita::test::Environment noDisplay = {
      {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
  for (const std::vector<std::string>& run :
       {std::vector<std::string>{"--script", script}, std::vector<std::string>{"--frames", "3"}}) {
    SCOPED_TRACE(run[0]);
    std::vector<std::string> argv = {CASITA_GAME_BINARY, "--prefs", (dir_ / "prefs.sqlite3").string()};
    argv.insert(argv.end(), run.begin(), run.end());
    const int code = casita::test::SpawnGame(argv, dir_, noDisplay);
    EXPECT_NE(code, 0);
    EXPECT_NE(ReadFile(dir_ / "stderr.txt").find("no display"), std::string::npos) << ReadFile(dir_ / "stderr.txt");
  }
  // --headless is the way to run without one.
  std::vector<std::string> argv = {CASITA_GAME_BINARY, "--headless", "--prefs", (dir_ / "prefs.sqlite3").string(),
                                   "--script", script};
  EXPECT_EQ(casita::test::SpawnGame(argv, dir_, noDisplay), 0) << ReadFile(dir_ / "stderr.txt");
}

TEST_F(CommandLineTest, HelpListsTheLanguagesTheTextsHave) {
  ASSERT_EQ(casita::test::SpawnGame({CASITA_GAME_BINARY, "--help"}, dir_), 0);
  const std::string help = ReadFile(dir_ / "stdout.txt");
  const std::size_t at = help.find("--lang");
  ASSERT_NE(at, std::string::npos) << help;
  const std::string line = help.substr(at, help.find('\n', at) - at);
  // The columns of content/texts/TextsParental.csv, and nothing the texts do not have.
  EXPECT_NE(line.find("en, es, fr, pt, it"), std::string::npos) << line;
  EXPECT_EQ(line.find("de"), std::string::npos) << line;
}

}  // namespace
