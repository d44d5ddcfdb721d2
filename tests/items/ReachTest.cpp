// Nothing is lost: an item or a character let go off an edge of the screen (or below the room,
// over the character panel) comes back inside its room's reach and falls to the floor line
// there; a fall cut short by hiding the room goes on when the room shows again.
#include <gtest/gtest.h>

#include "core/RoomReach.h"
#include "household/BGController.h"
#include "items/HouseFixture.h"

namespace casita::test {
namespace {

class ReachTest : public HouseWorld {
 protected:
  ReachTest() { room = MakeRoom("LivingRoom", true); }

  // Press on `body`, drag the finger to `to`, let go there.
  void DragAndRelease(Transform& body, Vec3 to) {
    PointerDownWorld(body.position());
    Step();
    PointerMoveWorld(to);
    Step();
    PointerUpWorld(to);
    Step();
  }
  float Step20() const { return ItemController::kFallSpeedUnitsPerSecond * dt; }

  Room room;
};

// The reference frame of the main camera: 19.2 x 10.8 world units around the room's centre.
constexpr float kHalfW = 9.6f, kHalfH = 5.4f, kIn = kReachInsetUnits;

struct EdgeCase {
  const char* name;
  Vec3 letGo;          // where the finger lets go
  float expectX;       // where its floor anchor ends, x
  bool onFloorLine;    // it falls to the floor line; otherwise it rests on the floor band at expectY
  float expectY;
};

TEST_F(ReachTest, AReleaseAtEachEdgeOfTheScreenComesBackInsideAndFallsThere) {
  // A dragged item's floor anchor follows the finger, so it is let go where the finger lets go.
  const EdgeCase cases[] = {
      {"left", {-14, 0}, -kHalfW + kIn, true, 0},
      {"right", {15, 0}, kHalfW - kIn, true, 0},
      {"top", {2, 9}, 2, true, 0},
      {"top left corner", {-30, 30}, -kHalfW + kIn, true, 0},
      {"bottom", {-3, -9}, -3, false, -kHalfH + kIn},
      {"bottom right corner", {12, -12}, kHalfW - kIn, false, -kHalfH + kIn},
      {"just inside the right edge", {9.0f, -4.0f}, 9.0f, false, -4.0f},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemController* item = MakeItem(c.name, {0, -4}, room.items, true);
    Step();
    DragAndRelease(item->transform(), c.letGo);
    StepSeconds(1.5f);
    const Vec3 anchor = item->floorAnchor->position();
    EXPECT_NEAR(anchor.x, c.expectX, 1e-3f);
    if (c.onFloorLine) {
      EXPECT_LE(anchor.y, kFloorY);
      EXPECT_GT(anchor.y, kFloorY - Step20() - 1e-3f);
      EXPECT_NE(Record(*item), "") << "a landing writes the record";
    } else {
      EXPECT_NEAR(anchor.y, c.expectY, 1e-3f);
    }
    // Whatever happened, the item's picture is on the screen where a finger can take it.
    const Vec2 screen = ToScreen(anchor);
    EXPECT_GT(screen.x, 0);
    EXPECT_LT(screen.x, Screen::width);
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, Screen::height);
    Destroy(&item->gameObject());
    Step();
  }
}

TEST_F(ReachTest, ARoomThatPansReachesToItsPanMarkers) {
  GameObject* bg = Make("Background", {}, &room.object->transform());
  GameObject* left = Make("BoundLeft", {-20, 0}, &room.object->transform());
  GameObject* right = Make("BoundRight", {20, 0}, &room.object->transform());
  auto* pan = bg->AddComponent<BGController>();
  pan->draggable = true;
  pan->boundLeft = &left->transform();
  pan->boundRight = &right->transform();
  Rect reach;
  ASSERT_TRUE(RoomReach(room.items->gameObject().transform(), reach));
  EXPECT_FLOAT_EQ(reach.x, -20);
  EXPECT_FLOAT_EQ(reach.width, 40);
  EXPECT_FLOAT_EQ(reach.y, -kHalfH);
  EXPECT_FLOAT_EQ(reach.height, 2 * kHalfH);
  // An item let go at x = 15 stays at 15: the room pans there.
  ItemController* item = MakeItem("Ball", {0, -4}, room.items, true);
  Step();
  DragAndRelease(item->transform(), {15, -4});
  Step();
  EXPECT_NEAR(item->floorAnchor->position().x, 15, 1e-3f);
}

TEST_F(ReachTest, OnlyTheRoomsOwnShownBackgroundsWidenItsReach) {
  struct BackgroundCase {
    const char* name;
    bool inOtherRoom;
    bool nested;        // under an object of the room rather than straight under it
    bool hidden;        // its object inactive
    bool destroyed;
    bool widens;
  };
  const BackgroundCase cases[] = {
      {"the room's own", false, false, false, false, true},
      {"deeper in the room", false, true, false, false, true},
      {"another room's", true, false, false, false, false},
      {"hidden", false, false, true, false, false},
      {"destroyed", false, false, false, true, false},
  };
  Room other = MakeRoom("Kitchen", true);
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* owner = c.inOtherRoom ? &other.object->transform() : &room.object->transform();
    if (c.nested) owner = &Make("Scenery", {}, owner)->transform();
    GameObject* bg = Make("Background", {}, owner);
    const Ref<GameObject> bgRef = bg;
    GameObject* left = Make("BoundLeft", {-25, 0}, owner);
    GameObject* right = Make("BoundRight", {25, 0}, owner);
    auto* pan = bg->AddComponent<BGController>();
    pan->draggable = true;
    pan->boundLeft = &left->transform();
    pan->boundRight = &right->transform();
    if (c.hidden) bg->SetActive(false);
    if (c.destroyed) {
      Destroy(bg);
      Step();
    }
    Rect reach;
    ASSERT_TRUE(RoomReach(room.items->gameObject().transform(), reach));
    EXPECT_FLOAT_EQ(reach.x, c.widens ? -25.0f : -kHalfW);
    EXPECT_FLOAT_EQ(reach.width, c.widens ? 50.0f : 2 * kHalfW);
    if (c.nested) {
      Destroy(&owner->gameObject());
    } else {
      if (GameObject* g = bgRef.get()) Destroy(g);
      Destroy(left);
      Destroy(right);
    }
    Step();
  }
}

TEST_F(ReachTest, AReachDoesNotDependOnTheWindowShape) {
  // A wider or taller window shows more around the same frame; the reach stays the frame.
  Rect wide, tall;
  Screen::width = 2400;
  Screen::height = 1080;
  ASSERT_TRUE(RoomReach(room.items->gameObject().transform(), wide));
  Screen::width = 800;
  Screen::height = 1280;
  ASSERT_TRUE(RoomReach(room.items->gameObject().transform(), tall));
  Screen::width = Screen::kReferenceWidth;
  Screen::height = Screen::kReferenceHeight;
  EXPECT_EQ(wide, tall);
  EXPECT_FLOAT_EQ(wide.width, 2 * kHalfW);
  EXPECT_FLOAT_EQ(wide.height, 2 * kHalfH);
}

TEST_F(ReachTest, AFallCutShortByHidingTheRoomGoesOnWhenItShowsAgain) {
  ItemController* item = MakeItem("Kite", {0, -4}, room.items, true);
  ItemController* hanging = MakeItem("Lamp", {3, 2}, room.items, /*dontFall=*/true);
  Step();
  DragAndRelease(item->transform(), {1, 5});
  Step(3);
  const float cut = item->floorAnchor->position().y;
  ASSERT_GT(cut, kFloorY) << "still falling when the room goes";
  room.object->SetActive(false);  // a warp hides the room mid-fall
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(item->floorAnchor->position().y, cut) << "a hidden room does not move";
  EXPECT_EQ(Record(*item), "");
  room.object->SetActive(true);
  StepSeconds(1.0f);
  EXPECT_LE(item->floorAnchor->position().y, kFloorY);
  EXPECT_GT(item->floorAnchor->position().y, kFloorY - Step20() - 1e-3f);
  EXPECT_NE(Record(*item), "") << "the landing is recorded";
  // An item the scene hangs in the air on purpose stays there.
  EXPECT_NEAR(hanging->floorAnchor->position().y, 1.5f, 1e-5f);
  // A fall that was cut and then pressed does not come back on the next showing.
  DragAndRelease(item->transform(), {1, 5});
  Step(2);
  PointerDownWorld(item->transform().position());
  Step();
  room.object->SetActive(false);
  Step();
  PointerUpWorld(item->transform().position());
  Step();
  const float held = item->floorAnchor->position().y;
  room.object->SetActive(true);
  Step(5);
  EXPECT_FLOAT_EQ(item->floorAnchor->position().y, held);
}

TEST_F(ReachTest, ACharacterLetGoOffTheScreenComesBackAndFalls) {
  CharController* cc = MakeCharacter("Ana", {0, -3.5f}, {0.5f, -3}, room);
  GameObject* foot = Make("Foot", {0, -4}, &cc->transform());
  cc->floorAnchor = &foot->transform();
  cc->gameObject().AddComponent<BoxCollider2D>();
  Step();
  DragAndRelease(cc->transform(), {13, 3});
  StepSeconds(1.5f);
  EXPECT_NEAR(foot->transform().position().x, kHalfW - kIn, 1e-3f);
  EXPECT_LE(foot->transform().position().y, kFloorY);
  EXPECT_GT(foot->transform().position().y, kFloorY - Step20() - 1e-3f);
  // Cut short by hiding the room, its fall goes on when the room shows again.
  DragAndRelease(cc->transform(), {0, 4});
  Step(2);
  const float cut = foot->transform().position().y;
  ASSERT_GT(cut, kFloorY);
  room.object->SetActive(false);
  Step(10);
  room.object->SetActive(true);
  StepSeconds(1.0f);
  EXPECT_LE(foot->transform().position().y, kFloorY);
}

}  // namespace
}  // namespace casita::test
