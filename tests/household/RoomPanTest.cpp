// The room pan: the room follows the finger sideways, stops exactly at its limits, never moves
// up or down; a room that does not pan stays; a press closes the character panel.
#include <gtest/gtest.h>

#include "items/FurnitureFixture.h"

namespace casita::test {
namespace {

class RoomPanTest : public FurnitureWorld {
 protected:
  // Press on the background at `from`, drag to each of `to` in turn (a frame each).
  void Pan(Vec3 from, std::initializer_list<Vec3> to) {
    PointerDownWorld(from);
    Step();
    for (const Vec3& p : to) {
      PointerMoveWorld(p);
      Step();
    }
  }
  void LetGo(Vec3 at) {
    PointerUpWorld(at);
    Step();
  }
  Vec3 RoomAt(const Room& r) const { return r.object->transform().position(); }
};

TEST_F(RoomPanTest, TheRoomFollowsTheFingerSidewaysOnly) {
  Room room = MakeWideRoom("Playroom");
  room.object->transform().SetPosition({0, 0.25f, 0});
  Pan({1, 2}, {{2.5f, 3}, {-1, -2}});
  EXPECT_NEAR(RoomAt(room).x, -2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(RoomAt(room).y, 0.25f) << "the finger's height never moves the room";
  LetGo({-1, -2});
  EXPECT_NEAR(RoomAt(room).x, -2.0f, 1e-3f);
}

struct PanLimitCase {
  const char* name;
  float fingerTo;  // the finger's x, pressed at 0 on a room centred at 0
  float roomX;     // where the room's centre ends
};

class PanLimits : public RoomPanTest, public ::testing::WithParamInterface<PanLimitCase> {};

TEST_P(PanLimits, TheCentreStopsExactlyAtTheLimitWidenedByHalfTheRoom) {
  const PanLimitCase& c = GetParam();
  Room room = MakeWideRoom("Playroom");
  Pan({0, 0}, {{c.fingerTo, 1.5f}});
  EXPECT_FLOAT_EQ(RoomAt(room).x, c.roomX);
  EXPECT_FLOAT_EQ(RoomAt(room).y, 0.0f);
}

// The HUD's limits are at x 9.6 (left) and -9.6 (right); the room is 28.8 wide, so its centre
// may go from 9.6 - 14.4 = -4.8 to -9.6 + 14.4 = 4.8: its edges never come inside the screen.
INSTANTIATE_TEST_SUITE_P(Pan, PanLimits,
                         ::testing::Values(PanLimitCase{"withinTheRange", 3.0f, 3.0f},
                                           PanLimitCase{"exactlyAtTheRightLimit", 4.8f, 4.8f},
                                           PanLimitCase{"pastTheRightLimit", 12.0f, -9.6f + 14.4f},
                                           PanLimitCase{"pastTheLeftLimit", -30.0f, 9.6f - 14.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomPanTest, ARoomThatDoesNotPanStaysButAPressStillClosesTheCharacterPanel) {
  Room room = MakeWideRoom("Bathroom", true, /*draggable=*/false);
  hud->cameraStatus = true;
  Pan({0, 0}, {{3, 0}});
  EXPECT_FLOAT_EQ(RoomAt(room).x, 0.0f);
  EXPECT_FALSE(hud->cameraStatus);
}

TEST_F(RoomPanTest, TheRoomEnteredLastIsTheOneThatPans) {
  Room first = MakeWideRoom("Kitchen");
  Room second = MakeWideRoom("Bedroom", false);
  first.object->SetActive(false);
  second.object->SetActive(true);
  ASSERT_TRUE(BGController::Instance);
  EXPECT_EQ(BGController::Instance.get(), second.object->transform().Find("Background")->gameObject().GetComponent<BGController>());
  Pan({0, 0}, {{2, 0}});
  EXPECT_NEAR(RoomAt(second).x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(RoomAt(first).x, 0.0f);
}

}  // namespace
}  // namespace casita::test
