// Towels: hung on a rail when let go near its snap point or over its collider (no record, no
// sound, the order of the drop kept), two on one rail, lifted off by a press, and otherwise
// dropped like any item.
#include <gtest/gtest.h>

#include "common/DepthSort.h"
#include "household/TowelController.h"
#include "household/TowelSetPlace.h"
#include "items/FurnitureFixture.h"

namespace casita::test {
namespace {

class TowelTest : public FurnitureWorld {
 protected:
  TowelTest() {
    room = MakeWideRoom("Bathroom");
    // A rail 2 wide and 0.4 high centred at (0, 1); towels hang from its middle.
    GameObject* go = Make("Rail", {0, 1}, room.controller->zonaStaticItems.get());
    go->SetActive(false);
    go->layer = 2;  // its collider only serves the hanging test, never the finger
    go->AddComponent<BoxCollider2D>()->size = {2, 0.4f};
    GameObject* snap = Make("Snap", {0, 1}, &go->transform());
    rail = go->AddComponent<TowelSetPlace>();
    rail->snapPoint = &snap->transform();
    go->SetActive(true);
  }

  TowelController* MakeTowel(const std::string& name, Vec3 at) {
    GameObject* go = Make(name, {}, room.items);
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>();
    GameObject* foot = Make("Floor", at - Vec3{0, 0.5f, 0}, &go->transform());
    GameObject* grab = Make("Grab", at + Vec3{0, 0.4f, 0}, &go->transform());
    auto* towel = go->AddComponent<TowelController>();
    towel->floorAnchor = &foot->transform();
    towel->grabAnchor = &grab->transform();
    towel->dontFallOnStart = true;
    towel->itemSavedData.itemId = nextItemId++;
    go->SetActive(true);
    return towel;
  }

  // Press, put the towel's origin exactly at `origin`, let go.
  void DropWithOriginAt(TowelController* towel, Vec3 origin) {
    PointerDownWorld(towel->transform().position());
    Step();
    towel->transform().SetPosition(origin);
    PointerUpWorld(origin);
    Step();
  }
  bool Hung(const TowelController* towel) const { return towel->transform().parent() == rail->snapPoint.get(); }

  Room room;
  TowelSetPlace* rail = nullptr;
};

struct HangCase {
  const char* name;
  Vec3 fromSnap;  // the towel's origin at release, relative to the snap point
  bool hangs;
};

class HangReach : public TowelTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(HangReach, HangsWithinAQuarterUnitOrOverTheRail) {
  const HangCase& c = GetParam();
  TowelController* towel = MakeTowel("Towel", {5, -4});
  Step();
  const Vec3 origin = rail->snapPoint->position() + c.fromSnap;
  int dropOrder = -1;
  ASSERT_TRUE(DepthSortOrder(origin - Vec3{0, 0.5f, 0}, dropOrder));  // its floor anchor at the drop
  DropWithOriginAt(towel, origin);
  EXPECT_EQ(Hung(towel), c.hangs);
  if (c.hangs) {
    EXPECT_EQ(towel->transform().position(), rail->snapPoint->position()) << "its origin on the snap point";
    EXPECT_EQ(towel->attachedTo.get(), rail->snapPoint.get());
    EXPECT_EQ(Record(*towel), "") << "hanging writes no record";
    EXPECT_EQ(Playing(leave) + Playing(drop), 0) << "nor plays a sound";
    EXPECT_EQ(towel->sr->sortingOrder, dropOrder);
    // Even when the rail goes higher up the screen, the hung towel is not re-sorted.
    rail->transform().SetPosition({0, 3});
    Step(5);
    EXPECT_EQ(towel->sr->sortingOrder, dropOrder) << "a hung towel keeps the order of its drop";
  } else {
    EXPECT_EQ(towel->transform().parent(), room.items);
    for (int i = 0; i < 100 && Record(*towel).empty(); ++i) Step();
    EXPECT_LE(towel->floorAnchor->position().y, kFloorY) << "dropped like any item, it fell";
    EXPECT_EQ(Playing(drop), 1);
    EXPECT_EQ(Fields(*towel)[3], "0");
  }
}

// The rail covers x -1..1 and y 0.8..1.2 around its snap point at (0, 1).
INSTANTIATE_TEST_SUITE_P(Towels, HangReach,
                         ::testing::Values(HangCase{"quarterBelowOutsideTheRail", {0, -0.25f, 0}, true},
                                           HangCase{"pointThreeBelowOutsideTheRail", {0, -0.3f, 0}, false},
                                           HangCase{"pointThreeAsideOnTheRail", {0.3f, 0, 0}, true},
                                           HangCase{"farAlongTheRail", {0.95f, 0.15f, 0}, true},
                                           HangCase{"pastTheRailsEnd", {1.3f, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowelTest, TwoTowelsHangOnOneRailAndAPressLiftsOneOff) {
  TowelController* red = MakeTowel("Red", {5, -4});
  TowelController* blue = MakeTowel("Blue", {-5, -4});
  Step();
  DropWithOriginAt(red, {0.1f, 1.1f});
  DropWithOriginAt(blue, {-0.2f, 0.9f});
  ASSERT_TRUE(Hung(red));
  ASSERT_TRUE(Hung(blue));
  EXPECT_EQ(red->transform().position(), blue->transform().position());

  // The one let go lower is drawn in front: the finger takes it off the rail, among the loose items.
  PointerDownWorld({0, 1});
  Step();
  EXPECT_EQ(blue->transform().parent(), room.items);
  EXPECT_FALSE(blue->attachedTo);
  EXPECT_TRUE(Hung(red));
  PointerMoveWorld({3, -4.2f});
  Step();
  PointerUpWorld({3, -4.2f});
  Step();
  EXPECT_EQ(blue->transform().parent(), room.items);
  EXPECT_NEAR(blue->floorAnchor->position().x, 3.0f, 1e-3f);
}

TEST_F(TowelTest, ATowelLetGoInAHandIsHeldLikeAnyItem) {
  CharController* ana = MakeCharacter("Ana", {4, -4}, {4, -1}, room);
  TowelController* towel = MakeTowel("Towel", {-5, -4});
  Step();
  DropWithOriginAt(towel, {4, -1.2f});
  EXPECT_EQ(towel->lastCollidedChar.get(), ana);
  EXPECT_EQ(Fields(*towel)[4], "-1");
}

}  // namespace
}  // namespace casita::test
