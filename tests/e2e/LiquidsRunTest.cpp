// The built game pours and grows (liquids_garden.txt): the jug fills two glasses in the kitchen
// and keeps its liquid at its own order once let go; in the garden the watering can is filled
// at the tap, a pot is sown with sunflower seeds and watered in two goes until its flower is
// full size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Field;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;
namespace fs = std::filesystem;
using nlohmann::json;

const std::string kKitchen = "Rooms/Kitchen/";
const std::string kGarden = "Rooms/Garden/";

class LiquidsRun : public ::testing::Test {
 protected:
  // One run of the game serves every check (see KitchenRunTest.cpp).
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("liquids");
    const fs::path script = fs::path(CASITA_E2E_SCRIPTS) / "liquids_garden.txt";
    run_ = casita::test::RunGame(casita::test::ScriptedRun(CASITA_GAME_BINARY, script, dir_ / "prefs.sqlite3"), dir_);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_LIQUIDS_RUN")) fs::remove_all(dir_);
  }
  static json Dump(const std::string& name) { return ReadJson(dir_ / name); }
  // A component of an object's local scale; -1 when it is not in the dump.
  static double Scale(const json& dump, const std::string& path, int axis) {
    const json* o = Object(dump, path);
    return o && o->contains("localScale") ? (*o)["localScale"][axis].get<double>() : -1.0;
  }
  static double ScaleX(const json& dump, const std::string& path) { return Scale(dump, path, 0); }
  static json Position(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    return o ? (*o)["position"] : json::array({0, 0, 0});
  }

  void TheJugFillsTwoGlassesAndItsLiquidFollowsItsOrder();
  void TheCanIsFilledAtTheTapUpToFull();
  void ThePotIsSownAndGrowsOnlyWhileWatered();

  static inline fs::path dir_;
  static inline casita::test::GameRun run_;
};

TEST_F(LiquidsRun, PouringTwoGlassesFillingTheCanSowingAndGrowingAFlower) {
  ASSERT_EQ(run_.exitCode, 0) << run_.err;
  TheJugFillsTwoGlassesAndItsLiquidFollowsItsOrder();
  TheCanIsFilledAtTheTapUpToFull();
  ThePotIsSownAndGrowsOnlyWhileWatered();
  EXPECT_NE(ReadFile(dir_ / "log.txt").find("ENCUENTRA"), std::string::npos);
}

void LiquidsRun::TheJugFillsTwoGlassesAndItsLiquidFollowsItsOrder() {
  SCOPED_TRACE("jug and glasses");
  const std::string jar = kKitchen + "Items/Jar";
  const json before = Dump("kitchen_before.json");
  ASSERT_EQ(Field(before, jar, "JarController", "fillAmount"), 1.0);
  for (const char* g : {"GlassOne", "GlassTwo", "GlassThree"}) EXPECT_EQ(ScaleX(before, kKitchen + "Items/" + g + "/Juice"), 0.0) << g;

  const json pouring = Dump("pouring.json");
  EXPECT_EQ(Field(pouring, jar, "JarController", "doMotion"), true);
  EXPECT_TRUE(Object(pouring, jar + "/Stream")->value("active", false)) << "the stream shows while it pours";
  EXPECT_EQ(Field(pouring, kKitchen + "Items/GlassOne", "GlassController", "isFilling"), true);

  const json after = Dump("glasses.json");
  EXPECT_NEAR(ScaleX(after, kKitchen + "Items/GlassOne/Juice"), 1.0, 1e-6) << "full after 1.15 s of pouring";
  EXPECT_GT(ScaleX(after, kKitchen + "Items/GlassTwo/Juice"), 0.95);
  EXPECT_EQ(ScaleX(after, kKitchen + "Items/GlassThree/Juice"), 0.0);
  EXPECT_EQ(Field(after, kKitchen + "Items/GlassOne", "GlassController", "isFilling"), false);
  // Two pours of about 1.25 s at 0.3 a second.
  const double fill = Field(after, jar, "JarController", "fillAmount").get<double>();
  EXPECT_NEAR(fill, 1.0 - 0.3 * 2 * 1.25, 0.05);
  EXPECT_NEAR(Scale(after, jar + "/Level", 1), fill, 1e-5) << "the level marker shows what is left";
  // Let go, the jug is depth-sorted and its liquid with it: never drawn over what is in front.
  const int jugOrder = Field(after, jar, "SpriteRenderer", "sortingOrder").get<int>();
  EXPECT_LT(jugOrder, 100);
  EXPECT_EQ(Field(after, jar + "/Level/Juice", "SpriteRenderer", "sortingOrder").get<int>(), jugOrder);
  EXPECT_EQ(Field(after, jar, "JarController", "doMotion"), false);
}

void LiquidsRun::TheCanIsFilledAtTheTapUpToFull() {
  SCOPED_TRACE("watering can at the tap");
  const std::string can = kGarden + "Items/WateringCan";
  const std::string tap = kGarden + "StaticItems/Grifos/Tap";
  EXPECT_EQ(Field(Dump("garden_before.json"), can, "LiquidRecipient", "fillAmount"), 0.5);
  const json filling = Dump("filling.json");
  const double half = Field(filling, can, "LiquidRecipient", "fillAmount").get<double>();
  EXPECT_GT(half, 0.55);
  EXPECT_LT(half, 0.7);
  EXPECT_EQ(Position(filling, can), Position(filling, tap + "/Under")) << "held under the tap while it fills";
  EXPECT_TRUE(Object(filling, tap + "/Water")->value("active", false));
  const json filled = Dump("filled.json");
  EXPECT_EQ(Field(filled, can, "LiquidRecipient", "fillAmount"), 1.0) << "full, not beyond";
  EXPECT_TRUE(Field(filled, can, "LiquidRecipient", "currentWaterFiller").is_null() ||
              Field(filled, can, "LiquidRecipient", "currentWaterFiller") == json(""));
  EXPECT_NEAR(ScaleX(filled, can + "/Level"), 1.0, 1e-6);
}

void LiquidsRun::ThePotIsSownAndGrowsOnlyWhileWatered() {
  SCOPED_TRACE("sowing and growing");
  const std::string pot = kGarden + "StaticItems/Macetas/Pot1";
  const json before = Dump("garden_before.json");
  EXPECT_EQ(Field(before, pot, "FlowerPot", "hasSeed"), false);
  EXPECT_EQ(ScaleX(before, pot + "/Flower"), 0.0);
  const json sown = Dump("sown.json");
  EXPECT_EQ(Field(sown, pot, "FlowerPot", "hasSeed"), true);
  EXPECT_EQ(Field(sown, pot, "FlowerPot", "seedId"), 0) << "the sunflower's seeds";
  EXPECT_EQ(ScaleX(sown, pot + "/Flower"), 0.0) << "sown, not yet watered";
  for (const char* other : {"Pot2", "Pot3", "Pot4"})
    EXPECT_EQ(Field(sown, kGarden + "StaticItems/Macetas/" + other, "FlowerPot", "hasSeed"), false) << other;

  // A first watering of about 1.9 s: a little more than half way (0.29 a second).
  const json once = Dump("watered_once.json");
  const double half = ScaleX(once, pot + "/Flower");
  EXPECT_NEAR(half, 1.9 * 0.5 / std::sqrt(3.0), 0.06);
  EXPECT_EQ(Field(once, pot, "FlowerPot", "isWet"), false);
  EXPECT_EQ(Field(once, pot + "/Flower/Picture", "SpriteRenderer", "sprite"), "Flowers/PROP_FLOR_0");
  EXPECT_GT(ScaleX(Dump("watering_again.json"), pot + "/Flower"), half);
  // The second brings the watering to more than 3.46 s in all: full size.
  const json twice = Dump("watered_twice.json");
  EXPECT_EQ(ScaleX(twice, pot + "/Flower"), 1.0);
  const double water = Field(twice, kGarden + "Items/WateringCan", "LiquidRecipient", "fillAmount").get<double>();
  EXPECT_GT(water, 0.0);
  EXPECT_LT(water, 0.2) << "3.5 s of watering at 0.25 a second";
}

}  // namespace
