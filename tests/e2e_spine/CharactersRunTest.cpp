// The built game plays with the characters (characters_walk.txt): the selector opens on the
// group of girls, girl 18 is dragged into the living room and falls to the floor, the teddy bear
// goes into her hand and stays there while she is carried to the kitchen door, and dropped on
// the panel she goes back to a slot. A second run (characters_second_run.txt), after a stored
// look of hers was written into the preference file, builds her with that look.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Component;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFloorLineY = -1.5f;
constexpr float kFrameFall = 20.0f / 60.0f;  // one frame's step of a fall
const std::string kRoom = "Rooms/LivingRoom";
const std::string kGirl = kRoom + "/Characters/Character18";
const std::string kSlot0 = "SelectorPanel/Slots/Slot0";

int RunGame(const fs::path& dir, const fs::path& script, const fs::path& prefs) {
  return casita::test::SpawnGame(casita::test::ScriptedRun(CASITA_GAME_BINARY, script, prefs), dir);
}

// Writes one string entry into a preference file the game left, as a stored look would be.
bool WriteStoredString(const fs::path& file, const std::string& key, const std::string& value) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'string', ?2)", -1, &st,
                               nullptr) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
       sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ok;
}

// World y of an object of a dump (NaN when it is not there).
float WorldY(const json& dump, const std::string& path) { return casita::test::WorldAxis(dump, path, 1); }

const json& Char(const json& dump, const std::string& path) {
  return casita::test::ComponentAt(dump, path, "CharController");
}

class CharactersRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("casita-characters-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    const fs::path scripts = CASITA_SPINE_SCRIPTS;
    const fs::path prefs = dir_ / "prefs.sqlite3";
    firstCode_ = RunGame(dir_ / "first", scripts / "characters_walk.txt", prefs);
    wrote_ = WriteStoredString(prefs, "CharacterPP18", "3#5#2");
    secondCode_ = RunGame(dir_ / "second", scripts / "characters_second_run.txt", prefs);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_CHARACTERS_RUN")) fs::remove_all(dir_);
  }
  static json First(const std::string& f) { return ReadJson(dir_ / "first" / f); }

  static inline fs::path dir_;
  static inline int firstCode_ = -1, secondCode_ = -1;
  static inline bool wrote_ = false;
};

TEST_F(CharactersRun, BothRunsEndCleanly) {
  EXPECT_EQ(firstCode_, 0) << ReadFile(dir_ / "first" / "stderr.txt");
  EXPECT_EQ(secondCode_, 0) << ReadFile(dir_ / "second" / "stderr.txt");
  EXPECT_TRUE(wrote_);
}

TEST_F(CharactersRun, TheGirlsButtonFillsThePanelWithTheSixGirlsInIdOrder) {
  const json dump = First("selector.json");
  for (int i = 0; i < 6; ++i) {
    const std::string path = "SelectorPanel/Slots/Slot" + std::to_string(i) + "/Character" + std::to_string(18 + i);
    EXPECT_EQ(Char(dump, path)["charInfo"].value("charId", -1), 18 + i) << path;
  }
  const json* hud = Object(dump, "Services/HUD");
  ASSERT_TRUE(hud);
  EXPECT_TRUE(Component(*hud, "GameHudController")->value("cameraStatus", false));
  EXPECT_LT(WorldY(dump, "Main Camera"), -3.0f) << "the camera moved down to show the panel";
}

TEST_F(CharactersRun, LetGoInTheAirSheFallsToTheFloorLine) {
  const json letGo = First("let_go.json");
  ASSERT_TRUE(Object(letGo, kGirl)) << "she left her slot for the room";
  EXPECT_GT(WorldY(letGo, kGirl + "/Floor"), kFloorLineY + 0.3f) << "let go above the floor line";
  const json landed = First("landed.json");
  const float feet = WorldY(landed, kGirl + "/Floor");
  EXPECT_LE(feet, kFloorLineY);
  EXPECT_GT(feet, kFloorLineY - kFrameFall);
  EXPECT_FALSE(Object(landed, kSlot0 + "/Character18"));
}

TEST_F(CharactersRun, TheBearGoesIntoHerHandAndStaysThereAsSheIsCarried) {
  for (const char* file : {"holding.json", "at_door.json"}) {
    SCOPED_TRACE(file);
    const json dump = First(file);
    const json* bear = Object(dump, kGirl + "/Hand/TeddyBear");
    ASSERT_TRUE(bear) << "the bear is a child of her hand";
    const json* item = Component(*bear, "ItemController");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->value("lastCollidedChar", json()), kGirl + ":CharController");
    EXPECT_EQ(Char(dump, kGirl)["charInfo"].value("attachedItemLeftHandId", -1), (*item)["itemSavedData"]["itemId"]);
    const std::string key = "AAA" + std::to_string(int((*item)["itemSavedData"]["itemId"]));
    ASSERT_TRUE(dump["prefs"].contains(key));
    const std::string record = dump["prefs"][key]["value"];
    EXPECT_NE(record.find("#0#-1#0"), std::string::npos) << "in a hand, in no holder, in the living room: " << record;
  }
  // At the door she stands in the room in front of it, on the floor band above the panel.
  const json door = First("at_door.json");
  const json* girl = Object(door, kGirl + "/Floor");
  const json* kitchenDoor = Object(door, kRoom + "/Doors/DoorToKitchen");
  ASSERT_TRUE(girl && kitchenDoor);
  EXPECT_LT(std::abs(float((*girl)["position"][0]) - float((*kitchenDoor)["position"][0])), 1.5f);
  EXPECT_LT(WorldY(door, kGirl + "/Floor"), kFloorLineY);
  EXPECT_GT(WorldY(door, kGirl + "/Floor"), -5.4f);
}

TEST_F(CharactersRun, DroppedOnThePanelSheGoesBackToASlotWithTheBear) {
  const json dump = First("back.json");
  EXPECT_FALSE(Object(dump, kGirl));
  ASSERT_TRUE(Object(dump, kSlot0 + "/Character18")) << "the first free slot is the one she left";
  EXPECT_TRUE(Object(dump, kSlot0 + "/Character18/Hand/TeddyBear"));
}

TEST_F(CharactersRun, ASecondRunBuildsHerWithTheStoredLook) {
  const json dump = ReadJson(dir_ / "second" / "restored.json");
  const std::string path = kSlot0 + "/Character18";
  const json& info = Char(dump, path)["charInfo"];
  EXPECT_EQ(info.value("hairId", -1), 3);
  EXPECT_EQ(info.value("attachedClothes", -1), 5);
  EXPECT_EQ(info.value("faceType", -1), 2);
  const json* hair = Object(dump, path + "/Hair");
  ASSERT_TRUE(hair);
  EXPECT_EQ(Component(*hair, "SpriteRenderer")->value("sprite", json()), "YoungHair/PELO_3_NINO");
  const json* face = Object(dump, path + "/Face");
  ASSERT_TRUE(face);
  EXPECT_EQ(Component(*face, "SpriteRenderer")->value("sprite", json()), "EXPRESION_18/CHAR_18_2");
  const json* garment = Object(dump, path + "/Neck/Garment");
  ASSERT_TRUE(garment);
  EXPECT_EQ(Component(*garment, "DressController")->value("dressID", -1), 5);
  EXPECT_EQ(Component(*garment, "SpriteRenderer")->value("sprite", json()), "YoungClothes/ROPA_NINO_5");
}

}  // namespace
