// The built game plays the house's furniture and toys (furniture_walk.txt): a wide room panned
// to both ends, a cupboard opened, an item put on its shelf, hidden by closing and shown again,
// foods let go on the plate stored in the cupboard (open, then shut) and a food taken out of
// the fridge, a towel hung, three blocks stacked and carried by the bottom one, the
// remote-controlled car driven to each limit and parked, every tap toy tapped once; a second run
// with the same preference file (furniture_second_run.txt) reads the record that names the
// cupboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Component;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;

// Window size and seed are the same for both runs. The log name is relative, and the checks read
// it from the run's own folder, as first/log.txt.
int RunGame(const fs::path& dir, const fs::path& script, const fs::path& prefs) {
  return casita::test::SpawnGame({CASITA_GAME_BINARY, "--headless", "--size", "960x540", "--seed", "7", "--prefs",
                                  prefs.string(), "--script", script.string(), "--log", "log.txt"},
                                 dir);
}

// Empty parts in the middle are kept, but not one after a final separator: "a##b" gives three
// parts, "a#" gives one and an empty string none. Callers check the number of parts before they
// index.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);) out.push_back(part);
  return out;
}

// The checks are plain member functions, not tests, and the single TEST_F at the end calls them.
// They share the two finished runs and only read files, so none depends on what another has done.
class FurnitureRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folders,
    // and a leftover folder with the same id is cleared first.
    dir_ = fs::temp_directory_path() / ("casita-furniture-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    const fs::path scripts = CASITA_SPINE_SCRIPTS;
    firstCode_ = RunGame(dir_ / "first", scripts / "furniture_walk.txt", dir_ / "prefs.sqlite3");
    // Must come after the first run and use the same preference file, because the restart check
    // looks for the bread's record in it.
    secondCode_ = RunGame(dir_ / "second", scripts / "furniture_second_run.txt", dir_ / "prefs.sqlite3");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_FURNITURE_RUN")) fs::remove_all(dir_);
  }
  // Parses the file anew on each call and returns it by value. Sections that look at a dump
  // several times keep it in a local.
  static json Dump(const std::string& name) { return ReadJson(dir_ / "first" / name); }

  // World position of an object in a dump; NaN when it is missing.
  static std::array<float, 3> At(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    EXPECT_TRUE(o) << path;
    // The NaN lets the section go on without touching a null pointer, and any comparison with it
    // fails as well, so a missing object cannot pass as being in place.
    if (!o) return {NAN, NAN, NAN};
    return {(*o)["position"][0], (*o)["position"][1], (*o)["position"][2]};
  }
  // False for a missing object as well as for a hidden one. The checks on the tomato and the corn
  // therefore first assert that the object exists.
  static bool Shown(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    return o && o->value("activeInHierarchy", false);
  }
  // Returns a copy, so a temporary dump may be passed. A missing object or component is reported
  // here. A missing field only comes back as null, which then differs from the expected value, or
  // throws when it is converted to a number.
  static json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
    const json* o = Object(dump, path);
    const json* c = o ? Component(*o, type) : nullptr;
    EXPECT_TRUE(c) << path << " " << type;
    return c ? c->value(field, json()) : json();
  }

  void TheWideLivingRoomPansToItsLimitAndBackWithoutMovingUpOrDown();
  void AnItemOnAShelfHidesWithTheClosedCupboardAndComesBackWhereItWas();
  void ASecondRunReadsTheRecordNamingTheCupboard();
  void FoodsGoOntoADishStoredInTheCupboardOpenOrClosedAndComeOutOfTheFridge();
  void TheTowelHangsOnTheRailAndTheBubblesRise();
  void EveryTapToyAnsweredItsTap();
  void ThreeBlocksStackAndTravelWithTheBottomOne();
  void TheCarDrivesToEachLimitAndIsParkedByAPressOnTheBackground();
  void TheToyBasketOffersANewToyWhenOneIsTakenOut();
  void PicturesOfEachRoomWithItsFurnitureOpen();

  static inline fs::path dir_;
  static inline int firstCode_ = -1, secondCode_ = -1;
};

const std::string kLiving = "Rooms/LivingRoom";
const std::string kKitchen = "Rooms/Kitchen";
const std::string kPlay = "Rooms/Playroom";


void FurnitureRun::TheWideLivingRoomPansToItsLimitAndBackWithoutMovingUpOrDown() {
  // All sections belong to one test, so the trace puts the section's name into each failure
  // message.
  SCOPED_TRACE("TheWideLivingRoomPansToItsLimitAndBackWithoutMovingUpOrDown");
  const auto panned = At(Dump("living_panned.json"), kLiving);
  // The room's root moves left as the view goes right, so the right end is a negative x. The end
  // is held to 1e-3, the return to the middle only to 0.05, and y must stay 0 both times.
  EXPECT_NEAR(panned[0], -4.8f, 1e-3f) << "dragged further, the room stops with its right edge on the screen's";
  EXPECT_FLOAT_EQ(panned[1], 0.0f);
  const auto back = At(Dump("living_toys.json"), kLiving);
  EXPECT_NEAR(back[0], 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(back[1], 0.0f);
}

void FurnitureRun::AnItemOnAShelfHidesWithTheClosedCupboardAndComesBackWhereItWas() {
  SCOPED_TRACE("AnItemOnAShelfHidesWithTheClosedCupboardAndComesBackWhereItWas");
  const json stored = Dump("kitchen_stored.json");
  EXPECT_NEAR(At(stored, kKitchen)[0], -4.8f, 1e-3f) << "the wide kitchen panned to its right end";
  const std::string cupboard = kKitchen + "/Holders/Cupboard";
  // Storing an item changes its parent, so the path is the proof: the bread leaves Items of the
  // kitchen for Items of the cupboard.
  const std::string bread = cupboard + "/Items/Bread";
  ASSERT_TRUE(Object(stored, bread)) << "the bread went onto the cupboard's shelf";
  EXPECT_TRUE(Shown(stored, bread));
  EXPECT_EQ(Field(stored, cupboard, "ItemHolderController", "isOpen"), true);
  const json closed = Dump("kitchen_closed.json");
  EXPECT_EQ(Field(closed, cupboard, "ItemHolderController", "isOpen"), false);
  EXPECT_FALSE(Shown(closed, bread)) << "closing the cupboard hides what it holds";
  const json reopened = Dump("kitchen_reopened.json");
  EXPECT_TRUE(Shown(reopened, bread));
  // Dumps hold world positions, so exact equality also needs the kitchen to be panned the same in
  // both.
  EXPECT_EQ(At(reopened, bread), At(stored, bread));
  // The record names the cupboard.
  const int id = Field(stored, bread, "FoodController", "itemSavedData")["itemId"];
  const int holder = Field(stored, cupboard, "ItemHolderController", "itemHolderId");
  // The last three of the six fields are the in-a-holder flag, the holder's id and the room. Bread
  // in a cupboard with id 4 would end in #1#4#1, while an item in no holder in the living room
  // ends in #0#-1#0.
  const auto fields = Split(stored["prefs"]["AAA" + std::to_string(id)]["value"], '#');
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], std::to_string(holder));
  EXPECT_EQ(fields[5], "1") << "the kitchen is room 1";
}

void FurnitureRun::ASecondRunReadsTheRecordNamingTheCupboard() {
  SCOPED_TRACE("ASecondRunReadsTheRecordNamingTheCupboard");
  const json stored = Dump("kitchen_stored.json");
  const json restarted = ReadJson(dir_ / "second" / "restarted.json");
  const std::string bread = kKitchen + "/Holders/Cupboard/Items/Bread";
  const int id = Field(stored, bread, "FoodController", "itemSavedData")["itemId"];
  const std::string key = "AAA" + std::to_string(id);
  ASSERT_TRUE(restarted["prefs"].contains(key));
  // The stored dump supplies only the item's id. The record itself is compared with the one in the
  // garden dump of the first run, type and value together, so a restart must leave it unchanged.
  EXPECT_EQ(restarted["prefs"][key], Dump("garden.json")["prefs"][key]);
  EXPECT_TRUE(Object(restarted, kKitchen + "/Items/Bread")) << "at start the bread is where the scene puts it";
}

void FurnitureRun::FoodsGoOntoADishStoredInTheCupboardOpenOrClosedAndComeOutOfTheFridge() {
  SCOPED_TRACE("FoodsGoOntoADishStoredInTheCupboardOpenOrClosedAndComeOutOfTheFridge");
  const std::string cupboard = kKitchen + "/Holders/Cupboard";
  // Ends in a slash so that a food's name can be appended. The snap point's own path is this
  // string without its last character.
  const std::string onPlate = cupboard + "/Items/CupboardPlate/Snap/";
  // Nothing in the room took the cheese: the plate stored in the open cupboard did.
  const json seated = Dump("kitchen_on_stored_plate.json");
  ASSERT_TRUE(Object(seated, onPlate + "Cheese")) << "the cheese sits on the stored plate";
  EXPECT_TRUE(Shown(seated, onPlate + "Cheese"));
  const auto snap = At(seated, onPlate.substr(0, onPlate.size() - 1));
  // A food is seated by its Floor child, not by its own origin, so that child has to lie on the
  // snap point. Only x and y are compared.
  const auto floor = At(seated, onPlate + "Cheese/Floor");
  EXPECT_NEAR(floor[0], snap[0], 1e-4f);
  EXPECT_NEAR(floor[1], snap[1], 1e-4f);
  // Its record names the cupboard, as an item put on the shelf itself would.
  const int id = Field(seated, onPlate + "Cheese", "FoodController", "itemSavedData")["itemId"];
  const int holder = Field(seated, cupboard, "ItemHolderController", "itemHolderId");
  const auto fields = Split(seated["prefs"]["AAA" + std::to_string(id)]["value"], '#');
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], std::to_string(holder));
  EXPECT_EQ(fields[5], "1");
  // The cupboard shut, the tomato let go at the plate went in and out of sight; it opened again
  // with both foods on the plate.
  const json into = Dump("kitchen_into_closed.json");
  EXPECT_EQ(Field(into, cupboard, "ItemHolderController", "isOpen"), false) << "letting go over it opened nothing";
  // The food must have become a child of the plate although the cupboard is shut; being out of
  // sight then follows from the closed cupboard.
  ASSERT_TRUE(Object(into, onPlate + "Tomato"));
  EXPECT_FALSE(Shown(into, onPlate + "Tomato"));
  const json fridge = Dump("kitchen_fridge.json");
  EXPECT_TRUE(Shown(fridge, onPlate + "Tomato"));
  EXPECT_TRUE(Shown(fridge, onPlate + "Cheese"));
  EXPECT_NE(ReadFile(dir_ / "first" / "log.txt").find("entra en 2"), std::string::npos);
  // The pepper came out of the fridge onto the plate on the floor; closing the fridge hid the
  // foods still inside.
  EXPECT_TRUE(Object(fridge, kKitchen + "/Items/Plate/Snap/Pepper"));
  EXPECT_EQ(Field(fridge, kKitchen + "/Holders/Fridge", "ItemHolderController", "isOpen"), false);
  ASSERT_TRUE(Object(fridge, kKitchen + "/Holders/Fridge/Items/Corn"));
  EXPECT_FALSE(Shown(fridge, kKitchen + "/Holders/Fridge/Items/Corn"));
}

void FurnitureRun::TheTowelHangsOnTheRailAndTheBubblesRise() {
  SCOPED_TRACE("TheTowelHangsOnTheRailAndTheBubblesRise");
  const json bath = Dump("bathroom.json");
  const std::string snap = "Rooms/Bathroom/StaticItems/TowelRail/Snap";
  ASSERT_TRUE(Object(bath, snap + "/TowelGreen")) << "the towel from the floor hangs on the rail";
  // A towel hangs by its own origin, unlike the foods, and must match the snap point exactly in
  // all three axes.
  EXPECT_EQ(At(bath, snap + "/TowelGreen"), At(bath, snap));
  const json* bubbles = Object(bath, "Rooms/Bathroom/StaticItems/Sink/Bubbles");
  ASSERT_TRUE(bubbles);
  // Reads the object's own active flag, not activeInHierarchy as Shown does, because the press
  // switches the bubbles themselves.
  EXPECT_TRUE(bubbles->value("active", false)) << "the sink's press turned the bubbles on";
  EXPECT_EQ(Field(bath, "Rooms/Bathroom/Holders/Cabinet", "ItemHolderController", "isOpen"), true);
}

void FurnitureRun::EveryTapToyAnsweredItsTap() {
  SCOPED_TRACE("EveryTapToyAnsweredItsTap");
  const json living = Dump("living_toys.json");
  // The sprite's name is the evidence for these toys: each tap must have left the picture of the
  // changed state.
  EXPECT_EQ(Field(living, kLiving + "/StaticItems/FloorLamp", "SpriteRenderer", "sprite"), "Furniture/Lamp_On");
  EXPECT_EQ(Field(living, kLiving + "/StaticItems/TV", "SpriteRenderer", "sprite"), "LivingRoom/TV_On");
  const json bed = Dump("bedroom.json");
  EXPECT_EQ(Field(bed, "Rooms/Bedroom/StaticItems/Curtains", "SpriteRenderer", "sprite"), "Bedroom/Curtains_Open");
  EXPECT_EQ(Field(bed, "Rooms/Bedroom/StaticItems/NightLamp", "SpriteRenderer", "sprite"), "Bedroom/NightLamp_On");
  EXPECT_EQ(Field(bed, "Rooms/Bedroom/Holders/Drawers", "ItemHolderController", "isOpen"), true);
  const json toys = Dump("playroom_toys.json");
  EXPECT_EQ(Field(toys, kPlay + "/StaticItems/JackInBox", "SpriteRenderer", "sprite"), "Playroom/JackInBox_1");
  // The radios and the clock animate (their pictures are in the screenshots); their taps moved
  // nothing else: the living room is back at its middle.
  EXPECT_NEAR(At(living, kLiving)[0], 0.0f, 0.05f);
}

void FurnitureRun::ThreeBlocksStackAndTravelWithTheBottomOne() {
  SCOPED_TRACE("ThreeBlocksStackAndTravelWithTheBottomOne");
  const json stacked = Dump("playroom_stacked.json");
  const std::string a = kPlay + "/Items/BlockA";
  // The stack is a chain of children, C below B's snap point and B below A's. That is why moving A
  // alone takes the others along.
  const std::string b = a + "/Snap/BlockB";
  const std::string c = b + "/Snap/BlockC";
  ASSERT_TRUE(Object(stacked, b)) << "B sits on A";
  ASSERT_TRUE(Object(stacked, c)) << "C sits on B";
  const auto cBefore = At(stacked, c + "/Floor");
  const auto bSnap = At(stacked, b + "/Snap");
  EXPECT_NEAR(cBefore[0], bSnap[0], 1e-4f);
  EXPECT_NEAR(cBefore[1], bSnap[1], 1e-4f);
  const json carried = Dump("playroom_carried.json");
  const auto aMoved = At(carried, a), aStart = At(stacked, a);
  const auto cAfter = At(carried, c);
  ASSERT_TRUE(Object(carried, c)) << "the stack stayed together";
  // C must travel exactly as far as A: if A goes from x 1.0 to 5.5, C's x has to grow by 4.5 too,
  // wherever C started.
  EXPECT_NEAR(cAfter[0] - At(stacked, c)[0], aMoved[0] - aStart[0], 1e-3f);
  EXPECT_NEAR(cAfter[1] - At(stacked, c)[1], aMoved[1] - aStart[1], 1e-3f);
  // Without this, a drag that moved nothing would pass the two checks above, since both
  // differences would be zero.
  EXPECT_GT(aMoved[0] - aStart[0], 4.0f);
}

void FurnitureRun::TheCarDrivesToEachLimitAndIsParkedByAPressOnTheBackground() {
  SCOPED_TRACE("TheCarDrivesToEachLimitAndIsParkedByAPressOnTheBackground");
  const std::string car = kPlay + "/Items/RCCar";
  const std::string panel = kPlay + "/RemoteControl/Panel";
  const std::string limits = kPlay + "/StaticItems/RcLimits/";
  ASSERT_TRUE(Object(Dump("car_ready.json"), panel));
  EXPECT_NEAR(At(Dump("car_ready.json"), car)[0], 3.4f, 1e-3f) << "put down where it stood";
  // The limits are objects of the room, read from the same dump as the car, so the check needs no
  // fixed numbers. Left and right compare only x, top and bottom only y.
  EXPECT_NEAR(At(Dump("car_left.json"), car)[0], At(Dump("car_left.json"), limits + "Left")[0], 1e-4f);
  EXPECT_EQ(Field(Dump("car_left.json"), car, "SpriteRenderer", "flipX"), true) << "facing left";
  EXPECT_NEAR(At(Dump("car_right.json"), car)[0], At(Dump("car_right.json"), limits + "Right")[0], 1e-4f);
  EXPECT_EQ(Field(Dump("car_right.json"), car, "SpriteRenderer", "flipX"), false);
  EXPECT_NEAR(At(Dump("car_up.json"), car)[1], At(Dump("car_up.json"), limits + "Top")[1], 1e-4f);
  EXPECT_NEAR(At(Dump("car_down.json"), car)[1], At(Dump("car_down.json"), limits + "Bottom")[1], 1e-4f);
  const json parked = Dump("car_parked.json");
  EXPECT_EQ(Field(parked, car, "SpriteRenderer", "flipX"), true) << "parked facing left";
  const auto back = At(Dump("car_back.json"), car);
  EXPECT_LT(back[0], 8.0f) << "driven back into sight";
  // Compares all three axes with the dump of the car driven back, so parking may turn the car off
  // but must not shift it. The bound on x makes sure that this place is one in sight.
  EXPECT_EQ(At(parked, car), back) << "on the floor band it stays where it was";
}

void FurnitureRun::TheToyBasketOffersANewToyWhenOneIsTakenOut() {
  SCOPED_TRACE("TheToyBasketOffersANewToyWhenOneIsTakenOut");
  const json toys = Dump("playroom_toys.json");
  const json* spawn = Object(toys, kPlay + "/StaticItems/ToyBasket/Spawn");
  ASSERT_TRUE(spawn);
  int offered = 0, taken = 0;
  for (const json& o : toys["objects"]) {
    // Both counts take direct children only: Spawn/Ball would count, Spawn/Ball/Floor would not.
    // The second prefix has no closing slash, so it takes any toy of the room whose name begins
    // with Spawn.
    const std::string path = o.value("path", std::string());
    if (path.rfind(kPlay + "/StaticItems/ToyBasket/Spawn/", 0) == 0 && path.find('/', (kPlay + "/StaticItems/ToyBasket/Spawn/").size()) == std::string::npos)
      ++offered;
    if (path.rfind(kPlay + "/Items/Spawn", 0) == 0 && path.find('/', (kPlay + "/Items/").size()) == std::string::npos) ++taken;
  }
  EXPECT_EQ(offered, 1) << "one toy on offer";
  EXPECT_EQ(taken, 1) << "the one taken out lies among the room's toys";
}

void FurnitureRun::PicturesOfEachRoomWithItsFurnitureOpen() {
  SCOPED_TRACE("PicturesOfEachRoomWithItsFurnitureOpen");
  for (const char* shot : {"living_right.png", "living_left.png", "kitchen_open.png", "bathroom_open.png",
                           "bedroom_open.png", "car_panel.png", "playroom_open.png"}) {
    const fs::path f = dir_ / "first" / shot;
    // Asserted first because file_size throws for a missing file. The size bound only rules out an
    // empty or nearly empty picture; what it shows is not compared.
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_GT(fs::file_size(f), 10000u) << f;
  }
}

// One run of the game (and the second start) serves every check: each test of a discovered suite
// is a process of its own, so the checks are sections of one test.
TEST_F(FurnitureRun, FurnitureStackingToysAndTowelsInTheWholeHouse) {
  // Stops here on failure, since every section reads dumps of the first run. The second run
  // matters to one section only, so its failure is reported and the rest still goes on. An ASSERT
  // inside a section leaves just that section.
  ASSERT_EQ(firstCode_, 0) << ReadFile(dir_ / "first" / "stderr.txt");
  EXPECT_EQ(secondCode_, 0) << ReadFile(dir_ / "second" / "stderr.txt");
  TheWideLivingRoomPansToItsLimitAndBackWithoutMovingUpOrDown();
  AnItemOnAShelfHidesWithTheClosedCupboardAndComesBackWhereItWas();
  ASecondRunReadsTheRecordNamingTheCupboard();
  FoodsGoOntoADishStoredInTheCupboardOpenOrClosedAndComeOutOfTheFridge();
  TheTowelHangsOnTheRailAndTheBubblesRise();
  EveryTapToyAnsweredItsTap();
  ThreeBlocksStackAndTravelWithTheBottomOne();
  TheCarDrivesToEachLimitAndIsParkedByAPressOnTheBackground();
  TheToyBasketOffersANewToyWhenOneIsTakenOut();
  PicturesOfEachRoomWithItsFurnitureOpen();
}

}  // namespace
