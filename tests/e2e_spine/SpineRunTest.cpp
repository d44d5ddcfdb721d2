// The built game walks the playable spine (spine_walk.txt): boot, title menu, play, the six
// rooms by their doors, an item dragged into the air that falls back and records where it
// landed; then a second run with the same preference file (spine_second_run.txt) still finds
// that record, in the six-field form, while the house opens as the scene places it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Active;
using casita::test::Component;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;

// The order carries meaning: the index is the room's number in the picture names and in the saved
// records, and the garden has to stay last for the loop that expects the other rooms to be hidden.
const std::vector<std::string> kRooms = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};

// ==== running the game ================================================================================

// Runs the game headless in `dir` with a script; its exit code, stderr in dir/stderr.txt.
int RunGame(const fs::path& dir, const fs::path& script, const fs::path& prefs) {
  // The preference file is passed apart from the output folder, which lets two runs write to
  // different folders and still share their preferences.
  return casita::test::SpawnGame(casita::test::ScriptedRun(CASITA_GAME_BINARY, script, prefs), dir);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);) out.push_back(part);
  // getline yields nothing after a final separator, so the empty last field is added by hand:
  // "a#b#" gives "a", "b" and "". Empty fields in the middle are kept as well, and an empty string
  // gives no fields at all.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// ==== the runs ===========================================================================================

class SpineRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("spine");
    // Each run gets its own folder, so the second does not overwrite the dumps, log and stderr of
    // the first.
    fs::create_directories(dir_ / "first");
    fs::create_directories(dir_ / "second");
    const fs::path scripts = CASITA_SPINE_SCRIPTS;
    // This run has to finish before the next one starts, because the second looks for the record
    // that the first leaves in the shared preference file.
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
  // Neither code is 0 until its run has returned, so a run that did not happen fails the exit
  // check.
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
  // The line break is part of the match, so a longer entry that merely starts with these letters,
  // such as "AAA7", does not count.
  EXPECT_NE(log.find("AA\n"), std::string::npos) << "the splash sound";
}

TEST_F(SpineRun, EveryRoomWasShownOnTheWay) {
  for (std::size_t i = 0; i < kRooms.size(); ++i) {
    // Gives names such as room0_LivingRoom.png and room5_Garden.png, which the script has to use
    // for its pictures.
    const fs::path shot = First("room" + std::to_string(i) + "_" + kRooms[i] + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    // The size limit turns down a picture that exists but holds next to nothing.
    EXPECT_GT(fs::file_size(shot), 10000u) << shot;
  }
  const json garden = ReadJson(First("garden.json"));
  EXPECT_TRUE(Active(garden, "Rooms/Garden"));
  // Stops one short of the end to leave out the garden, the one room that should be showing.
  for (std::size_t i = 0; i + 1 < kRooms.size(); ++i) EXPECT_FALSE(Active(garden, "Rooms/" + kRooms[i])) << kRooms[i];
  EXPECT_FALSE(Active(garden, "Title"));
  const json* hud = Object(garden, "Services/HUD");
  ASSERT_TRUE(hud);
  // A reference to a component is dumped as the object's path, a colon and the component's type.
  EXPECT_EQ(Component(*hud, "GameHudController")->value("currentRoom", json()), "Rooms/Garden:RoomController");
}

TEST_F(SpineRun, TheDroppedBallFellToTheFloorAndRecordedIt) {
  const json dropped = ReadJson(First("dropped.json"));
  const json* ball = Object(dropped, "Rooms/Garden/Items/Ball");
  ASSERT_TRUE(ball);
  const json* item = Component(*ball, "ItemController");
  ASSERT_TRUE(item);
  // The id is read from the dump rather than written here, so the test holds if the ball is
  // numbered differently. An id of 7 gives the key "AAA7".
  const int id = (*item)["itemSavedData"]["itemId"];
  const json* anchor = Object(dropped, "Rooms/Garden/Items/Ball/Floor");
  ASSERT_TRUE(anchor);
  const float anchorY = (*anchor)["position"][1];
  // Together with the next check this puts the anchor between about -1.833 and -1.5: it has
  // reached the line, but by less than one frame's fall.
  EXPECT_LE(anchorY, -1.5f);
  EXPECT_GT(anchorY, -1.5f - 20.0f / 60.0f) << "within one frame's step below the floor line";

  const json prefs = dropped["prefs"];
  const std::string key = "AAA" + std::to_string(id);
  ASSERT_TRUE(prefs.contains(key)) << key;
  EXPECT_EQ(prefs[key]["type"], "string");
  const auto fields = Split(prefs[key]["value"], '#');
  // Has to stop the test when the count is wrong, since the checks below index up to field 5.
  ASSERT_EQ(fields.size(), 6u) << prefs[key]["value"];
  EXPECT_NEAR(std::stof(fields[0]), -4.4f, 0.02f) << "where it was let go";
  // The recorded height is 0.04 below the Floor point, not the point itself: an anchor at -1.60 is
  // recorded as -1.64.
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
  // Compares the whole entry, type and value together, so the second run must not have rewritten
  // it in any other form.
  EXPECT_EQ(second["prefs"][key], first["prefs"][key]);
  // Records are not read back at start: the ball is where the scene puts it.
  const json* again = Object(second, "Rooms/Garden/Items/Ball");
  ASSERT_TRUE(again);
  EXPECT_NEAR(float((*again)["position"][0]), -4.4f, 1e-4f);
  // The height is what tells the two places apart: x is about -4.4 in both, while the record holds
  // a y between about -1.87 and -1.54, well above the scene's -3.0.
  EXPECT_NEAR(float((*again)["position"][1]), -3.0f, 1e-4f);
}

}  // namespace
