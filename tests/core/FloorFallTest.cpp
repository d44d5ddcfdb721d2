// The shared fall to the floor line: its speed, the test before the first step, the stop at the
// first frame at or below the line, a line that moves or goes away, and its users (an item, and a
// character-like body that falls by its own routine).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/FloorFall.h"
#include "items/HouseFixture.h"

namespace casita::test {
namespace {

// A body with feet one unit below its origin that falls the way a character or a pet does: its
// own transform moves, its own feet are tested.
struct Faller : Behaviour {
  CASITA_COMPONENT(Faller)
  Ref<Transform> feet;
  RoutineHandle fall;
  void Fall() { fall = StartCoroutine(FallToFloorLine(transform(), feet)); }
};

class FloorFallTest : public HouseWorld {
 protected:
  FloorFallTest() {
    dt = kStepSeconds;
    room = MakeRoom("Hall", true);
    Step();  // the clocks now hold one frame of kStepSeconds
  }

  // A faller whose feet stand `height` above the floor line.
  Faller* MakeFaller(float height, Vec3 at = {1.5f, 0, 2.0f}) {
    GameObject* body = Make("Body", {at.x, kFloorY + height + 1.0f, at.z}, room.characters);
    GameObject* feet = Make("Feet", {at.x, kFloorY + height, at.z}, &body->transform());
    auto* f = body->AddComponent<Faller>();
    f->feet = &feet->transform();
    return f;
  }
  float FeetY(const Faller* f) const { return f->feet->position().y; }
  bool Running(const Faller* f) const { return world->routines().IsRunning(f->fall); }

  static constexpr float kStepSeconds = 0.05f;  // one unit of fall per frame at 20 units/s
  Room room;
};

// ---- speed, first test and stop ------------------------------------------------------------------

struct FallCase {
  const char* name;
  float height;        // feet above the floor line when the fall starts
  int movingSteps;     // steps of one unit each, the first when the fall starts
};

TEST_F(FloorFallTest, StepsOneFrameAtATimeAndStopsAtTheFirstFrameAtOrBelowTheLine) {
  const std::vector<FallCase> cases = {
      {"below the line", -0.5f, 0},
      {"exactly on the line", 0.0f, 0},
      {"half a step above", 0.5f, 1},
      {"two and a quarter steps above", 2.25f, 3},
      {"just over four steps above", 4.01f, 5},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Faller* f = MakeFaller(c.height);
    const float startY = f->transform().position().y;
    const float startFeet = FeetY(f);
    f->Fall();
    // The first step runs when the routine starts, before any frame.
    if (c.movingSteps > 0) {
      EXPECT_NEAR(FeetY(f), startFeet - 1.0f, 1e-4f);
    } else {
      EXPECT_EQ(FeetY(f), startFeet) << "already at or below the line: not moved at all";
    }
    for (int k = 1; k < c.movingSteps; ++k) {
      EXPECT_GT(FeetY(f), kFloorY) << "still above the line before step " << k + 1;
      EXPECT_TRUE(Running(f));
      Step();
      EXPECT_NEAR(FeetY(f), startFeet - static_cast<float>(k + 1), 1e-4f);
    }
    Step(4);
    EXPECT_FALSE(Running(f)) << "the fall ends once the feet are at or below the line";
    EXPECT_NEAR(f->transform().position().y, startY - static_cast<float>(c.movingSteps), 1e-4f)
        << "the body moves with its feet and stops at the first frame at or below the line";
    EXPECT_LE(FeetY(f), kFloorY + 1e-5f);
    EXPECT_GT(FeetY(f), kFloorY - 1.0f - 1e-4f) << "never more than one step below the line";
    EXPECT_FLOAT_EQ(f->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(f->transform().position().z, 2.0f);
    Destroy(&f->gameObject());
    Step();
  }
}

TEST_F(FloorFallTest, MovesTwentyUnitsASecondWhateverTheFrameLength) {
  for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
    SCOPED_TRACE(frame);
    dt = frame;
    Step();
    Faller* f = MakeFaller(100.0f);
    const float startFeet = FeetY(f);
    f->Fall();
    Step(9);  // ten steps in all
    EXPECT_NEAR(startFeet - FeetY(f), 20.0f * frame * 10, 1e-3f);
    EXPECT_TRUE(Running(f));
    Destroy(&f->gameObject());
    Step();
  }
}

// ---- the line and the anchor --------------------------------------------------------------------

TEST_F(FloorFallTest, TheLineIsReadAgainAtEveryStep) {
  Faller* f = MakeFaller(10.0f);
  f->Fall();
  Step(2);  // three steps: feet 7 above the line
  ASSERT_NEAR(FeetY(f), kFloorY + 7.0f, 1e-4f);
  // The line rises to the feet: the next step finds them on it and the fall ends unmoved.
  room.floor->SetPosition({0, FeetY(f), 0});
  const float feet = FeetY(f);
  Step(3);
  EXPECT_EQ(FeetY(f), feet);
  EXPECT_FALSE(Running(f));
}

TEST_F(FloorFallTest, NothingFallsWithoutALineOrFeet) {
  Faller* noLine = MakeFaller(3.0f, {-2, 0, 0});
  Faller* noFeet = MakeFaller(3.0f, {2, 0, 0});
  hud->zonaFloorAnchor = nullptr;
  noLine->Fall();
  Destroy(&noFeet->feet->gameObject());
  Step();  // the feet are gone at the end of this frame
  const float bodyY = noFeet->transform().position().y;
  noFeet->Fall();
  Step(3);
  EXPECT_NEAR(FeetY(noLine), kFloorY + 3.0f, 1e-5f);
  EXPECT_FALSE(Running(noLine));
  EXPECT_EQ(noFeet->transform().position().y, bodyY);
  EXPECT_FALSE(Running(noFeet));
  EXPECT_FALSE(AboveFloorLine(nullptr));
}

TEST_F(FloorFallTest, FeetLostInMidFallEndTheFall) {
  Faller* f = MakeFaller(10.0f);
  f->Fall();
  Step();
  Destroy(&f->feet->gameObject());
  Step();
  const float y = f->transform().position().y;
  Step(3);
  EXPECT_EQ(f->transform().position().y, y);
  EXPECT_FALSE(Running(f));
}

TEST_F(FloorFallTest, StepMovesTheBodyByItsOwnAnchorAndAnswersWhetherItIsStillFalling) {
  // A body whose anchor is not its child: the body moves, the anchor is only tested.
  GameObject* body = Make("Body", {0, 5, 0});
  GameObject* anchor = Make("Anchor", {0, kFloorY + 0.5f, 0});
  EXPECT_TRUE(FloorFallStep(body->transform(), &anchor->transform()));
  EXPECT_NEAR(body->transform().position().y, 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(anchor->transform().position().y, kFloorY + 0.5f);
  anchor->transform().SetPosition({0, kFloorY, 0});
  EXPECT_FALSE(FloorFallStep(body->transform(), &anchor->transform()));
  EXPECT_NEAR(body->transform().position().y, 4.0f, 1e-5f);
}

// ---- the item's fall --------------------------------------------------------------------------

TEST_F(FloorFallTest, AnItemOnTheLineLandsAtOnceWithoutMoving) {
  ItemController* item = MakeItem("Cup", {0, kFloorY + 0.5f}, room.items, /*dontFall=*/true);
  Step();
  ASSERT_FLOAT_EQ(item->floorAnchor->position().y, kFloorY);
  item->StartCoroutine(item->FallToAnchorZoneAnchor());
  EXPECT_FLOAT_EQ(item->floorAnchor->position().y, kFloorY);
  EXPECT_NE(Record(*item), "") << "the landing ran in the first step";
  EXPECT_EQ(Playing(drop), 1);
}

TEST_F(FloorFallTest, AnItemFallsByTheSameStepAsACharacter) {
  ItemController* item = MakeItem("Cup", {-1, kFloorY + 2.75f}, room.items, /*dontFall=*/true);
  Faller* f = MakeFaller(2.25f);
  Step();
  item->StartCoroutine(item->FallToAnchorZoneAnchor());
  f->Fall();
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_NEAR(item->floorAnchor->position().y, FeetY(f), 1e-4f);
    Step();
  }
  EXPECT_EQ(Playing(drop), 1) << "the item landed";
  EXPECT_FALSE(Running(f));
}

// A released item falls as a frame step, not as a routine of its own; its steps must be those
// of FallToAnchorZoneAnchor frame for frame: the first at the release, the landing in the frame
// whose test finds the anchor at or below the line.
struct TwinCase {
  const char* name;
  float height;     // floor anchor above the line at the release
  int movingSteps;  // steps of one unit each
};

TEST_F(FloorFallTest, AReleasedItemFallsFrameByFrameAsTheRoutineDoes) {
  const std::vector<TwinCase> cases = {
      {"a fifth of a step above", 0.2f, 1},
      {"three steps above: lands exactly on the line", 3.0f, 3},
      {"five and a tenth steps above", 5.1f, 6},
  };
  for (const TwinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both hang where the scene puts them until told to fall; one falls by a release, the other
    // by the routine.
    ItemController* released = MakeItem("Released", {-2, kFloorY + c.height + 0.5f}, room.items, true);
    ItemController* routine = MakeItem("Routine", {2, kFloorY + c.height + 0.5f}, room.items, true);
    Step();
    released->BaseRelease();
    routine->StartCoroutine(routine->FallToAnchorZoneAnchor());
    const float start = kFloorY + c.height;
    bool landed = false;
    for (int frame = 0; frame < c.movingSteps + 3; ++frame) {
      SCOPED_TRACE(frame);
      const float y = released->floorAnchor->position().y;
      EXPECT_EQ(y, routine->floorAnchor->position().y) << "the same position, bit for bit";
      EXPECT_EQ(released->sr->sortingOrder, routine->sr->sortingOrder);
      EXPECT_NEAR(y, start - static_cast<float>(std::min(frame + 1, c.movingSteps)), 1e-4f);
      const bool recorded = Record(*released) != "";
      EXPECT_EQ(recorded, Record(*routine) != "") << "both land in the same frame";
      EXPECT_EQ(released->isFalling(), !recorded);
      landed = landed || recorded;
      Step();
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(world->routines().Count(), 0) << "nothing runs on after the landing";
    EXPECT_FLOAT_EQ(released->floorAnchor->position().x, -2.0f);
    const auto a = Fields(*released), b = Fields(*routine);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(a.begin() + 1, a.end()), std::vector<std::string>(b.begin() + 1, b.end()))
        << "the same record but for x";
    Destroy(&released->gameObject());
    Destroy(&routine->gameObject());
    Step();
  }
}

TEST_F(FloorFallTest, TheLandingWritesTheRecordOnceAndAPressLeavesNoFallBehind) {
  ItemController* item = MakeItem("Cup", {0, kFloorY + 4.5f}, room.items, true);
  Step();
  item->BaseRelease();
  Step(2);
  EXPECT_TRUE(item->isFalling());
  EXPECT_EQ(Record(*item), "") << "nothing written while it falls";
  Step(3);
  ASSERT_FALSE(item->isFalling());
  ASSERT_NE(Record(*item), "");
  EXPECT_EQ(Playing(drop), 1);
  // Any later write would replace this text.
  PlayerPrefs::SetString(item->itemSavedData.Key(), "landed once");
  Step(20);
  EXPECT_EQ(Record(*item), "landed once");

  // Let go high again and pressed in mid-fall: it stops there, with nothing left running.
  item->transform().SetPosition({0, kFloorY + 6.5f, 0});
  item->BaseRelease();
  Step();
  ASSERT_TRUE(item->isFalling());
  PointerDownWorld(item->transform().position());
  Step();
  EXPECT_FALSE(item->isFalling());
  EXPECT_EQ(world->routines().Count(), 0);
  Step();  // the first drag brings the floor anchor under the finger
  const float held = item->floorAnchor->position().y;
  EXPECT_GT(held, kFloorY + 1.0f);
  Step(5);
  EXPECT_NEAR(item->floorAnchor->position().y, held, 1e-3f);
  EXPECT_EQ(Record(*item), "landed once") << "a stopped fall writes nothing";
}

}  // namespace
}  // namespace casita::test
