// The built game walks the playable spine (spine_walk.txt): boot, title menu, play, the six
// rooms by their doors, an item dragged into the air that falls back and records where it
// landed; then a second run with the same preference file (spine_second_run.txt) still finds
// that record, in the six-field form, while the house opens as the scene places it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<std::string> kRooms = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};

// ==== running the game ================================================================================

// Runs the game headless in `dir` with a script; its exit code, stderr in dir/stderr.txt.
int RunGame(const fs::path& dir, const fs::path& script, const fs::path& prefs) {
  std::vector<std::string> argv = {CASITA_GAME_BINARY, "--headless", "--size", "960x540", "--prefs", prefs.string(),
                                   "--script", script.string(), "--log", "log.txt"};
  std::vector<char*> args;
  for (auto& s : argv) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int code = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

json ReadJson(const fs::path& file) {
  try {
    return json::parse(ReadFile(file));
  } catch (const std::exception& e) {
    ADD_FAILURE() << file << ": " << e.what();
    return json::object();
  }
}

// ==== reading a dump ===================================================================================

const json* Object(const json& dump, const std::string& path) {
  const auto objects = dump.find("objects");
  if (objects == dump.end() || !objects->is_array()) return nullptr;
  for (const json& o : *objects)
    if (o.value("path", std::string()) == path) return &o;
  return nullptr;
}
bool Active(const json& dump, const std::string& path) {
  const json* o = Object(dump, path);
  return o && o->value("active", false);
}
const json* Component(const json& object, const std::string& type) {
  const auto comps = object.find("components");
  if (comps == object.end() || !comps->is_array()) return nullptr;
  for (const json& c : *comps)
    if (c.value("type", std::string()) == type) return &c;
  return nullptr;
}
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);) out.push_back(part);
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// ==== the runs ===========================================================================================

class SpineRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("casita-spine-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "first");
    fs::create_directories(dir_ / "second");
    const fs::path scripts = CASITA_SPINE_SCRIPTS;
    firstCode_ = RunGame(dir_ / "first", scripts / "spine_walk.txt", dir_ / "prefs.sqlite3");
    secondCode_ = RunGame(dir_ / "second", scripts / "spine_second_run.txt", dir_ / "prefs.sqlite3");
  }
  static void TearDownTestSuite() {
    // Kept when asked, to look at the pictures.
    if (!std::getenv("CASITA_KEEP_SPINE_RUN")) fs::remove_all(dir_);
  }
  static fs::path First(const std::string& f) { return dir_ / "first" / f; }
  static fs::path Second(const std::string& f) { return dir_ / "second" / f; }

  static inline fs::path dir_;
  static inline int firstCode_ = -1, secondCode_ = -1;
};

TEST_F(SpineRun, BothRunsEndCleanly) {
  EXPECT_EQ(firstCode_, 0) << ReadFile(First("stderr.txt"));
  EXPECT_EQ(secondCode_, 0) << ReadFile(Second("stderr.txt"));
}

TEST_F(SpineRun, TheBootLoadsTheHouseAndTheTitleMenuShows) {
  const json title = ReadJson(First("title.json"));
  ASSERT_TRUE(Object(title, "Title")) << "the main scene did not load during the boot";
  EXPECT_FALSE(Object(title, "Splash")) << "the boot scene is gone";
  EXPECT_TRUE(Active(title, "Title"));
  for (const std::string& room : kRooms) EXPECT_FALSE(Active(title, "Rooms/" + room)) << room;
  const std::string log = ReadFile(First("log.txt"));
  EXPECT_NE(log.find("AA\n"), std::string::npos) << "the splash sound";
}

TEST_F(SpineRun, EveryRoomWasShownOnTheWay) {
  for (std::size_t i = 0; i < kRooms.size(); ++i) {
    const fs::path shot = First("room" + std::to_string(i) + "_" + kRooms[i] + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_GT(fs::file_size(shot), 10000u) << shot;
  }
  const json garden = ReadJson(First("garden.json"));
  EXPECT_TRUE(Active(garden, "Rooms/Garden"));
  for (std::size_t i = 0; i + 1 < kRooms.size(); ++i) EXPECT_FALSE(Active(garden, "Rooms/" + kRooms[i])) << kRooms[i];
  EXPECT_FALSE(Active(garden, "Title"));
  const json* hud = Object(garden, "Services/HUD");
  ASSERT_TRUE(hud);
  EXPECT_EQ(Component(*hud, "GameHudController")->value("currentRoom", json()), "Rooms/Garden:RoomController");
}

TEST_F(SpineRun, TheDroppedBallFellToTheFloorAndRecordedIt) {
  const json dropped = ReadJson(First("dropped.json"));
  const json* ball = Object(dropped, "Rooms/Garden/Items/Ball");
  ASSERT_TRUE(ball);
  const json* item = Component(*ball, "ItemController");
  ASSERT_TRUE(item);
  const int id = (*item)["itemSavedData"]["itemId"];
  const json* anchor = Object(dropped, "Rooms/Garden/Items/Ball/Floor");
  ASSERT_TRUE(anchor);
  const float anchorY = (*anchor)["position"][1];
  EXPECT_LE(anchorY, -1.5f);
  EXPECT_GT(anchorY, -1.5f - 20.0f / 60.0f) << "within one frame's step below the floor line";

  const json prefs = dropped["prefs"];
  const std::string key = "AAA" + std::to_string(id);
  ASSERT_TRUE(prefs.contains(key)) << key;
  EXPECT_EQ(prefs[key]["type"], "string");
  const auto fields = Split(prefs[key]["value"], '#');
  ASSERT_EQ(fields.size(), 6u) << prefs[key]["value"];
  EXPECT_NEAR(std::stof(fields[0]), -4.4f, 0.02f) << "where it was let go";
  EXPECT_NEAR(std::stof(fields[1]), anchorY - 0.04f, 1e-3f);
  EXPECT_EQ(fields[3], "0");
  EXPECT_EQ(fields[4], "-1");
  EXPECT_EQ(fields[5], "5") << "the garden is room 5";
}

TEST_F(SpineRun, ASecondRunFindsTheRecordAndOpensTheHouseAsTheSceneHasIt) {
  const json first = ReadJson(First("dropped.json"));
  const json second = ReadJson(Second("second.json"));
  ASSERT_TRUE(Object(second, "Title")) << "the main scene did not load during the boot";
  const json* ball = Object(first, "Rooms/Garden/Items/Ball");
  ASSERT_TRUE(ball);
  const int id = (*Component(*ball, "ItemController"))["itemSavedData"]["itemId"];
  const std::string key = "AAA" + std::to_string(id);
  ASSERT_TRUE(second["prefs"].contains(key));
  EXPECT_EQ(second["prefs"][key], first["prefs"][key]);
  // Records are not read back at start: the ball is where the scene puts it.
  const json* again = Object(second, "Rooms/Garden/Items/Ball");
  ASSERT_TRUE(again);
  EXPECT_NEAR(float((*again)["position"][0]), -4.4f, 1e-4f);
  EXPECT_NEAR(float((*again)["position"][1]), -3.0f, 1e-4f);
}

}  // namespace
