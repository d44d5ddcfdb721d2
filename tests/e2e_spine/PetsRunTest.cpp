// The built game plays with the pets (pets_walk.txt): the living room's pet house opens the
// carousel on the orange cat, the right arrow brings the dalmatian, who is adopted into the
// room and seated on the sofa; the left arrow brings the cat back, who is adopted too and falls
// to the floor line; the dalmatian dragged from the sofa onto the carousel's centre goes away
// and frees the seat, and the pet house closes the carousel. In the playroom the cat is adopted
// again and the slide carries her down and sets her on the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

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

// World height of the floor line. Heights grow upward, so a pet on the floor has its Floor point
// at or below this value.
constexpr float kFloorLineY = -1.5f;
// How far past the line a fall can carry in one frame: 20 units a second at 60 frames a second is
// about 0.333, so a landing lies between -1.5 and about -1.833.
constexpr float kFrameFall = 20.0f / 60.0f;
const std::string kItems = "Rooms/LivingRoom/Items";
const std::string kSofaSeat = "Rooms/LivingRoom/Chairs/SofaSeat1";
const std::string kPlayroomItems = "Rooms/Playroom/Items";
const std::string kSlideSeat = "Rooms/Playroom/Chairs/SlideSeat";
const std::string kCarousel = "PetCarousel";
// Built from kCarousel, so it has to stay below it: constants in one file are initialised in the
// order they are written.
const std::string kCarouselPets = kCarousel + "/Pets";

float WorldY(const json& dump, const std::string& path) { return casita::test::WorldAxis(dump, path, 1); }

// The result is a reference, good only while the dump it came from lives; callers keep the dump in
// a local variable.
const json& Pet(const json& dump, const std::string& path) {
  return casita::test::ComponentAt(dump, path, "AnimalController");
}

const json& Carousel(const json& dump) { return casita::test::ComponentAt(dump, kCarousel, "AnimalSpawnZoneController"); }

// A missing "attachable" field reads as a taken seat.
bool SeatFree(const json& dump, const std::string& path) {
  return casita::test::ComponentAt(dump, path, "ChairController").value("attachable", false);
}

// The script is played once, before the first test, and the tests then only read the dumps and the
// log it left. They share no other state, so their order does not matter.
class PetsRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first, since both the preference file and the run's output are placed in
    // it.
    dir_ = casita::test::ScratchFolder("pets");
    code_ = casita::test::SpawnGame(casita::test::ScriptedRun(CASITA_GAME_BINARY,
                                                              fs::path(CASITA_SPINE_SCRIPTS) / "pets_walk.txt",
                                                              dir_ / "prefs.sqlite3"),
                                    dir_);
  }
  static void TearDownTestSuite() {
    // Setting the variable to any value keeps the folder; the value itself is not looked at.
    if (!std::getenv("CASITA_KEEP_PETS_RUN")) fs::remove_all(dir_);
  }
  static json Dump(const std::string& f) { return ReadJson(dir_ / f); }

  static inline fs::path dir_;
  // Starts at -1 so that a game that was never started cannot pass for a clean exit, which is 0.
  static inline int code_ = -1;
};

TEST_F(PetsRun, EndsCleanly) { EXPECT_EQ(code_, 0) << ReadFile(dir_ / "stderr.txt"); }

TEST_F(PetsRun, ThePetHouseOpensTheCarouselOnTheCatWhoWalksToItsCentre) {
  const json dump = Dump("open.json");
  EXPECT_TRUE(Active(dump, kCarousel));
  // The fallbacks in these checks are values that fail them: a missing pointer reads as -1, a
  // missing inScene as true. The pointer matches the animalId of the pet on show, 2 for the cat
  // and 1 for the dalmatian.
  EXPECT_EQ(Carousel(dump).value("pointer", -1), 2);
  const json& cat = Pet(dump, kCarouselPets + "/Pet2");
  EXPECT_EQ(cat.value("animalId", -1), 2);
  EXPECT_FALSE(cat.value("inScene", true));
  EXPECT_NEAR(WorldY(dump, kCarouselPets + "/Pet2"), WorldY(dump, kCarousel + "/Center"), 1e-4f)
      << "it walks level, it does not fall";
  const json* house = Object(dump, "Rooms/LivingRoom/StaticItems/PetHouse");
  // Object gives null for a path that is not in the dump, so the test stops here before the
  // pointer is used below.
  ASSERT_TRUE(house);
  EXPECT_TRUE(Component(*house, "OpenZonaAnimals")->value("isOpen", false));
  EXPECT_TRUE(Active(dump, "Rooms/LivingRoom/StaticItems/PetHouse/Open")) << "the house shows its open door";
}

TEST_F(PetsRun, TheRightArrowBringsTheDalmatian) {
  const json dump = Dump("dog_shown.json");
  EXPECT_EQ(Carousel(dump).value("pointer", -1), 1);
  EXPECT_EQ(Pet(dump, kCarouselPets + "/Pet1").value("animalId", -1), 1);
  EXPECT_FALSE(Object(dump, kCarouselPets + "/Pet2")) << "the cat walked off and went";
}

TEST_F(PetsRun, BothPetsAreAdoptedIntoTheRoomAndTheCatFallsToTheFloor) {
  const json dog = Dump("dog_adopted.json");
  EXPECT_TRUE(Pet(dog, kItems + "/Pet1").value("inScene", false));
  EXPECT_LT(WorldY(dog, kItems + "/Pet1/Floor"), kFloorLineY) << "let go on the floor band";
  const json both = Dump("cat_adopted.json");
  EXPECT_TRUE(Pet(both, kItems + "/Pet1").value("inScene", false));
  EXPECT_TRUE(Pet(both, kItems + "/Pet2").value("inScene", false));
  // The cat is let go above the line and stops on the first frame that reaches it. Landing exactly
  // on -1.5 counts, but a full frame's fall below it does not.
  const float feet = WorldY(both, kItems + "/Pet2/Floor");
  EXPECT_LE(feet, kFloorLineY);
  EXPECT_GT(feet, kFloorLineY - kFrameFall);
  // The log covers the whole run, so this holds for every step of the script and not just for the
  // adoptions.
  EXPECT_TRUE(ReadFile(dir_ / "log.txt").find("LOOPCOMPLETO") == std::string::npos);
}

TEST_F(PetsRun, TheDalmatianSitsOnTheSofa) {
  const json before = Dump("dog_adopted.json");
  EXPECT_TRUE(SeatFree(before, kSofaSeat));
  const json dump = Dump("dog_on_sofa.json");
  EXPECT_FALSE(SeatFree(dump, kSofaSeat)) << "the seat is taken";
  // The fallback is null, so a missing field fails like an empty chair reference.
  EXPECT_FALSE(Pet(dump, kItems + "/Pet1").value("closestChair", json()).is_null());
  EXPECT_NEAR(WorldY(dump, kItems + "/Pet1/Sit"), WorldY(dump, kSofaSeat + "/Sit"), 1e-3f);
}

TEST_F(PetsRun, TheDalmatianDroppedOnTheCarouselGoesAwayAndTheHouseClosesIt) {
  const json back = Dump("dog_back.json");
  EXPECT_FALSE(Object(back, kItems + "/Pet1"));
  // The same seat was taken in dog_on_sofa.json, so leaving the room must also have released it.
  EXPECT_TRUE(SeatFree(back, kSofaSeat)) << "his seat is free again";
  EXPECT_TRUE(Object(back, kItems + "/Pet2"));
  const json closed = Dump("closed.json");
  EXPECT_FALSE(Active(closed, kCarousel));
  EXPECT_FALSE(Active(closed, "Rooms/LivingRoom/StaticItems/PetHouse/Open"));
  EXPECT_TRUE(Object(closed, kItems + "/Pet2")) << "the adopted cat stays in the room";
}

TEST_F(PetsRun, InThePlayroomTheSlideCarriesTheCatDownAndSetsHerOnTheFloor) {
  const json open = Dump("playroom_open.json");
  EXPECT_EQ(Pet(open, kCarouselPets + "/Pet2").value("animalId", -1), 2) << "she is not in this room";
  const json riding = Dump("cat_riding.json");
  EXPECT_FALSE(SeatFree(riding, kSlideSeat));
  EXPECT_GT(WorldY(riding, kPlayroomItems + "/Pet2/Floor"), kFloorLineY) << "on the ride, above the floor";
  const json slid = Dump("cat_slid.json");
  EXPECT_TRUE(SeatFree(slid, kSlideSeat));
  EXPECT_LT(WorldY(slid, kPlayroomItems + "/Pet2/Floor"), kFloorLineY) << "set down on the floor band";
  // One such line is enough here; it ties the cat's landing to the ride letting her go.
  EXPECT_NE(ReadFile(dir_ / "log.txt").find("UnlinkChar"), std::string::npos);
}

}  // namespace
