// The built game plays with the seats (seats_walk.txt): characters onto the living room's sofa
// and armchair and the kitchen's chairs, into the bedroom's beds (young ones higher than adults,
// hidden under the blankets), down the playroom's slide (off at its foot at the end of the
// ride), onto a stool, the garden's swing, trampoline and bench.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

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
constexpr int kVisibleOutsideMask = 2;

using casita::test::Field;

float Axis(const json& dump, const std::string& path, int axis) { return casita::test::WorldAxis(dump, path, axis); }

float Distance2D(const json& dump, const std::string& a, const std::string& b) {
  return std::hypot(Axis(dump, a, 0) - Axis(dump, b, 0), Axis(dump, a, 1) - Axis(dump, b, 1));
}

class SeatsRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("seats");
    code_ = casita::test::SpawnGame(casita::test::ScriptedRun(CASITA_GAME_BINARY,
                                                              fs::path(CASITA_SPINE_SCRIPTS) / "seats_walk.txt",
                                                              dir_ / "prefs.sqlite3"),
                                    dir_);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_SEATS_RUN")) fs::remove_all(dir_);
  }
  static json Dump(const std::string& f) { return ReadJson(dir_ / f); }

  // `character` of `room` sits on `seat`: it holds it, shows the sitting pose, its sit point is
  // on the seat's, and the seat is taken.
  static void ExpectSeated(const json& dump, const std::string& room, const std::string& character,
                           const std::string& seat, const std::string& seatSit) {
    SCOPED_TRACE(character + " on " + seat);
    const std::string c = "Rooms/" + room + "/Characters/" + character;
    const std::string s = "Rooms/" + room + "/Chairs/" + seat;
    ASSERT_TRUE(Object(dump, c)) << "not in the room";
    EXPECT_EQ(Field(dump, c, "CharController", "closestChair"), s + ":ChairController");
    EXPECT_EQ(Field(dump, c, "CharController", "pointerRepresentation"), 1);
    EXPECT_EQ(Field(dump, s, "ChairController", "attachable"), false);
    EXPECT_LT(Distance2D(dump, c + "/Sit", s + seatSit), 0.02f);
  }

  static void ChairsAndBath();
  static void Beds();
  static void Slide();
  static void SwingAndTrampoline();

  static inline fs::path dir_;
  static inline int code_ = -1;
};

// One test for the whole walk: each test of a discovered suite runs in a process of its own, and
// the walk is a long game run.
TEST_F(SeatsRun, EveryRoomsSeatsTakeTheirSittersAndTheRidesSetThemDown) {
  EXPECT_EQ(code_, 0) << ReadFile(dir_ / "stderr.txt");
  {
    SCOPED_TRACE("living room, kitchen, bathroom");
    ChairsAndBath();
  }
  {
    SCOPED_TRACE("bedroom");
    Beds();
  }
  {
    SCOPED_TRACE("playroom");
    Slide();
  }
  {
    SCOPED_TRACE("garden");
    SwingAndTrampoline();
  }
}

// The sofa, the armchair, the kitchen's chairs and the bath take their sitters.
void SeatsRun::ChairsAndBath() {
  const json living = Dump("livingroom.json");
  ExpectSeated(living, "LivingRoom", "Character0", "SofaSeat0", "/Sit");
  ExpectSeated(living, "LivingRoom", "Character6", "SofaSeat1", "/Sit");
  ExpectSeated(living, "LivingRoom", "Character10", "Armchair", "/Sit");
  EXPECT_EQ(Field(living, "Rooms/LivingRoom/Chairs/SofaSeat2", "ChairController", "attachable"), true);
  // Drawn at the seat's depth.
  EXPECT_EQ(Field(living, "Rooms/LivingRoom/Characters/Character6", "SpriteRenderer", "sortingOrder"),
            Field(living, "Rooms/LivingRoom/Chairs/SofaSeat1", "SpriteRenderer", "sortingOrder"));
  const json kitchen = Dump("kitchen.json");
  ExpectSeated(kitchen, "Kitchen", "Character15", "KitchenChair0", "/Sit");
  ExpectSeated(kitchen, "Kitchen", "Character8", "KitchenChair1", "/Sit");
  const json bathroom = Dump("bathroom.json");
  ExpectSeated(bathroom, "Bathroom", "Character21", "BathtubPlace1", "");
  EXPECT_EQ(Field(bathroom, "Rooms/Bathroom/Characters/Character21", "SpriteRenderer", "maskInteraction"),
            kVisibleOutsideMask)
      << "the bubbles cover her";
}

// In the beds young ones lie higher than adults, and all are under the blanket.
void SeatsRun::Beds() {
  const json dump = Dump("bedroom.json");
  ExpectSeated(dump, "Bedroom", "Character18", "BedPlace0", "");
  ExpectSeated(dump, "Bedroom", "Character3", "BedPlace1", "");
  ExpectSeated(dump, "Bedroom", "Character12", "ChildBedPlace", "");
  const std::string bed = "Rooms/Bedroom/StaticItems/Bed";
  EXPECT_EQ(Field(dump, bed, "BedController", "character0"), "Rooms/Bedroom/Characters/Character18:Transform");
  EXPECT_EQ(Field(dump, bed, "BedController", "character1"), "Rooms/Bedroom/Characters/Character3:Transform");
  EXPECT_NEAR(Axis(dump, "Rooms/Bedroom/Chairs/BedPlace0", 1), Axis(dump, bed + "/PosChaval", 1), 1e-3f);
  EXPECT_NEAR(Axis(dump, "Rooms/Bedroom/Chairs/BedPlace1", 1), Axis(dump, bed + "/PosAdulto", 1), 1e-3f);
  for (const char* who : {"Character18", "Character3", "Character12"}) {
    const std::string c = std::string("Rooms/Bedroom/Characters/") + who;
    EXPECT_EQ(Field(dump, c, "SpriteRenderer", "maskInteraction"), kVisibleOutsideMask) << who;
    EXPECT_EQ(Field(dump, c + "/Hair", "SpriteRenderer", "maskInteraction"), kVisibleOutsideMask) << who;
  }
}

// The slide carries the boy down and he gets off at its foot.
void SeatsRun::Slide() {
  const std::string boy = "Rooms/Playroom/Characters/Character13";
  const std::string seat = "Rooms/Playroom/Chairs/SlideSeat";
  const json start = Dump("slide_start.json");
  ExpectSeated(start, "Playroom", "Character13", "SlideSeat", "");
  const json ride = Dump("slide_ride.json");
  ExpectSeated(ride, "Playroom", "Character13", "SlideSeat", "");
  EXPECT_GT(Axis(ride, seat, 0), Axis(start, seat, 0) + 0.5f) << "on the way down";
  EXPECT_LT(Axis(ride, seat, 1), Axis(start, seat, 1) - 0.5f);
  const json end = Dump("slide_end.json");
  EXPECT_EQ(Field(end, boy, "CharController", "closestChair"), json());
  EXPECT_EQ(Field(end, boy, "CharController", "pointerRepresentation"), 0);
  EXPECT_EQ(Field(end, seat, "ChairController", "attachable"), true);
  EXPECT_NEAR(Distance2D(end, seat, "Rooms/Playroom/StaticItems/Slide/SeatPath"), 0.0f, 1e-3f);
  EXPECT_NEAR(Distance2D(start, seat, "Rooms/Playroom/StaticItems/Slide/SeatPath"), 0.0f, 1e-3f) << "back at the top";
  EXPECT_GT(Axis(end, boy, 0), Axis(start, boy, 0) + 2.0f) << "he stands at the slide's foot";
  EXPECT_LE(Axis(end, boy + "/Floor", 1), kFloorLineY);
  ExpectSeated(end, "Playroom", "Character19", "Stool0", "/Sit");
}

// The swing and the trampoline carry their riders and set them down; the bench keeps its own.
void SeatsRun::SwingAndTrampoline() {
  const json ride = Dump("garden_ride.json");
  ExpectSeated(ride, "Garden", "Character14", "SwingSeat", "");
  ExpectSeated(ride, "Garden", "Character20", "TrampolineSeat", "");
  ExpectSeated(ride, "Garden", "Character4", "BenchSeat0", "/Sit");
  const json end = Dump("garden_end.json");
  for (const char* rider : {"Character14", "Character20"}) {
    const std::string c = std::string("Rooms/Garden/Characters/") + rider;
    EXPECT_EQ(Field(end, c, "CharController", "closestChair"), json()) << rider;
    EXPECT_LE(Axis(end, c + "/Floor", 1), kFloorLineY) << rider;
  }
  ExpectSeated(end, "Garden", "Character4", "BenchSeat0", "/Sit");
  const std::string log = ReadFile(dir_ / "log.txt");
  std::size_t unlinks = 0;
  for (std::size_t at = log.find("UnlinkChar"); at != std::string::npos; at = log.find("UnlinkChar", at + 1)) ++unlinks;
  EXPECT_EQ(unlinks, 3u) << "the slide, the swing and the trampoline each set one rider down";
}

}  // namespace
