// The built game plays the kitchen (kitchen_cooking.txt): an apple served on the plate and the
// plate carried to the table, a pear put in the lunch box, a sausage in the pan on the hob (one
// sizzle), a fish on the grill with its flames, bread baked in the shut oven and taken out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Component;
using casita::test::Field;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;
namespace fs = std::filesystem;
using nlohmann::json;

const std::string kKitchen = "Rooms/Kitchen/";

class KitchenRun : public ::testing::Test {
 protected:
  // One run of the game serves every check: each test of a discovered suite is a process of its
  // own, so the checks are sections of one test.
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("kitchen");
    const fs::path script = fs::path(CASITA_E2E_SCRIPTS) / "kitchen_cooking.txt";
    run_ = casita::test::RunGame(casita::test::ScriptedRun(CASITA_GAME_BINARY, script, dir_ / "prefs.sqlite3"), dir_);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_KITCHEN_RUN")) fs::remove_all(dir_);
  }
  static json Dump(const std::string& name) { return ReadJson(dir_ / name); }
  // The red channel of an object's picture; -1 when it is not in the dump.
  static double Red(const json& dump, const std::string& path) {
    const json color = Field(dump, path, "SpriteRenderer", "color");
    return color.is_array() ? color[0].get<double>() : -1.0;
  }
  static json Position(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    return o ? (*o)["position"] : json::array({0, 0, 0});
  }

  void AppleRidesThePlateToTheTable();
  void PearGoesIntoTheLunchBoxsFirstSlot();
  void SausageInThePanOnTheHobSizzlesOnceAndDarkens();
  void FishGrillsWithItsFlamesAndKeepsItsColourOffTheHeat();
  void BreadBakesOnlyWhileTheOvenIsShutAndComesOutDarker();

  static inline fs::path dir_;
  static inline casita::test::GameRun run_;
};

TEST_F(KitchenRun, ServingCarryingGrillingFryingAndBaking) {
  ASSERT_EQ(run_.exitCode, 0) << run_.err;
  AppleRidesThePlateToTheTable();
  PearGoesIntoTheLunchBoxsFirstSlot();
  SausageInThePanOnTheHobSizzlesOnceAndDarkens();
  FishGrillsWithItsFlamesAndKeepsItsColourOffTheHeat();
  BreadBakesOnlyWhileTheOvenIsShutAndComesOutDarker();
}

void KitchenRun::AppleRidesThePlateToTheTable() {
  SCOPED_TRACE("apple and plate");
  const json before = Dump("before.json");
  ASSERT_TRUE(Object(before, kKitchen + "Items/Apple")) << "the apple starts loose in the room";
  const json after = Dump("after.json");
  const std::string plate = kKitchen + "Items/Plate";
  ASSERT_TRUE(Object(after, plate + "/Snap/Apple")) << "the apple sits on the plate";
  // The table's top lies in the floor band, 1.5 to 5.3 across: the plate stays where it was put.
  const json at = Position(after, plate);
  EXPECT_NEAR(at[0].get<double>(), 2.3, 0.1);
  EXPECT_NEAR(at[1].get<double>(), -3.94, 0.1);
  EXPECT_NEAR(Position(after, plate + "/Snap/Apple")[0].get<double>(), 2.3, 0.1);
  // Its record holds where it was seated, in the frame of the room's item zone (the kitchen is
  // room 1, not in a holder); carrying the plate is no settling of the apple.
  const json* apple = Object(after, plate + "/Snap/Apple");
  const json* food = Component(*apple, "FoodController");
  ASSERT_TRUE(food);
  const std::string key = "AAA" + std::to_string((*food)["itemSavedData"]["itemId"].get<int>());
  ASSERT_TRUE(after["prefs"].contains(key));
  const std::string record = after["prefs"][key]["value"].get<std::string>();
  EXPECT_TRUE(record.ends_with("#0#-1#1")) << record;
  const double plateStartX = Position(before, plate)[0].get<double>();
  EXPECT_NEAR(std::stod(record.substr(0, record.find('#'))), plateStartX, 0.01) << record;
}

void KitchenRun::PearGoesIntoTheLunchBoxsFirstSlot() {
  EXPECT_TRUE(Object(Dump("after.json"), kKitchen + "Items/LunchBox/Slots/Slot0/Pear"));
}

void KitchenRun::SausageInThePanOnTheHobSizzlesOnceAndDarkens() {
  SCOPED_TRACE("sausage");
  const json sizzle = Dump("sizzle.json");
  const std::string sausage = kKitchen + "StaticItems/Hob/Snap/Pan/Snap/Sausage";
  ASSERT_TRUE(Object(sizzle, sausage));
  int sizzles = 0;
  for (const json& o : sizzle["objects"])
    for (const json& c : o["components"])
      if (c.value("type", "") == "AudioSource" && c.value("clip", "") == "Audio/parrillaClip") ++sizzles;
  EXPECT_EQ(sizzles, 1) << "one drop, one sizzle";
  EXPECT_LT(Red(Dump("baked.json"), sausage), 0.6);
}

void KitchenRun::FishGrillsWithItsFlamesAndKeepsItsColourOffTheHeat() {
  SCOPED_TRACE("fish");
  const json shut = Dump("shut.json");
  const std::string onGrill = kKitchen + "StaticItems/Cooker/Snap/Fish";
  ASSERT_TRUE(Object(shut, onGrill));
  const json* heat = Object(shut, kKitchen + "StaticItems/Cooker/Heat");
  ASSERT_TRUE(heat);
  EXPECT_TRUE((*heat)["activeInHierarchy"].get<bool>());
  const double grilled = Red(Dump("baked.json"), onGrill);
  EXPECT_LT(grilled, 0.6);
  const json after = Dump("after.json");
  const double served = Red(after, kKitchen + "Items/PlatePink/Snap/Fish");
  EXPECT_GT(served, 0.45) << "the fish was put on the pink plate";
  EXPECT_LT(served, grilled) << "it cooked on until it was lifted, then kept its colour";
}

void KitchenRun::BreadBakesOnlyWhileTheOvenIsShutAndComesOutDarker() {
  SCOPED_TRACE("bread");
  const std::string inOven = kKitchen + "StaticItems/Oven/Items/Bread";
  const json shut = Dump("shut.json");
  ASSERT_TRUE(Object(shut, inOven));
  const json* bread = Object(shut, inOven);
  const json* collider = Component(*bread, "BoxCollider2D");
  ASSERT_TRUE(collider);
  EXPECT_FALSE((*collider)["enabled"].get<bool>()) << "locked in while the door is shut";
  const double atShut = Red(shut, inOven);
  const double afterFive = Red(Dump("baked.json"), inOven);
  EXPECT_GT(atShut, 0.95);
  EXPECT_LT(afterFive, 0.62) << "five seconds shut";
  const json after = Dump("after.json");
  ASSERT_TRUE(Object(after, kKitchen + "Items/Bread")) << "taken out onto the floor";
  EXPECT_DOUBLE_EQ(Red(after, kKitchen + "Items/Bread"), afterFive) << "no cooking once the door opened";
}

}  // namespace
