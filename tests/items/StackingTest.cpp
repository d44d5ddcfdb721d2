// Stacking: the snap test at and just past its reach with and without the collider, a stack of
// two taking a third on top, a stack carried by its bottom, a stackable that finds no stack
// dropped like a plain item, and a stack stored in a closed holder that still takes an item.
#include <gtest/gtest.h>

#include "common/DepthSort.h"
#include "items/FurnitureFixture.h"

namespace casita::test {
namespace {

class StackingTest : public FurnitureWorld {
 protected:
  StackingTest() { room = MakeWideRoom("Playroom"); }

  // The order the depth-sort rule gives the item's floor anchor where it is now.
  static int DepthOrder(const ItemController& item) {
    int order = -1;
    EXPECT_TRUE(DepthSortOrder(item.floorAnchor->position(), order));
    return order;
  }

  Room room;
};

// ---- the snap test ---------------------------------------------------------------------------

struct SnapCase {
  const char* name;
  Vec3 fromSnap;  // where the dropped block's floor anchor goes, relative to the snap point
  bool stacks;
};

class SnapReach : public StackingTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapReach, StacksWithinAQuarterUnitOrOverTheCollider) {
  const SnapCase& c = GetParam();
  // The bottom block covers x -0.5..0.5, y -4..-3 (its snap point at (0, -3)) and rests on the
  // floor band; the dropped block is let go above the floor line.
  StackableItemController* bottom = MakeBlock("Bottom", {0, -3.5f}, room.items);
  StackableItemController* block = MakeBlock("Block", {6, -4}, room.items);
  Step();
  DropWithAnchorAt(block, bottom->snapPoint->position() + c.fromSnap);
  if (c.stacks) {
    ASSERT_EQ(block->transform().parent(), bottom->snapPoint.get());
    EXPECT_EQ(block->stackableItem.get(), bottom);
    EXPECT_EQ(block->attachedTo.get(), bottom->snapPoint.get());
    EXPECT_NEAR(Vec3::Distance2D(block->floorAnchor->position(), bottom->snapPoint->position()), 0.0f, 1e-5f)
        << "the floor anchor sits on the snap point";
    EXPECT_EQ(Record(*block), "") << "stacking writes no record";
    EXPECT_EQ(Playing(leave), 0) << "nor plays a sound";
  } else {
    EXPECT_EQ(block->transform().parent(), room.items);
    EXPECT_FALSE(block->stackableItem);
    StepSeconds(0.5f);
    EXPECT_LE(block->floorAnchor->position().y, kFloorY) << "a plain drop: it fell";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stacking, SnapReach,
    ::testing::Values(SnapCase{"quarterAboveOutsideTheCollider", {0, 0.25f, 0}, true},
                      SnapCase{"justPastAQuarterAbove", {0, 0.26f, 0}, false},
                      SnapCase{"justPastAQuarterInsideTheCollider", {0, -0.26f, 0}, true},
                      SnapCase{"justPastAQuarterAside", {0.26f, 0.01f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- stacks ------------------------------------------------------------------------------------

TEST_F(StackingTest, AThirdBlockGoesOnTheUpperBlockOfAStackOfTwo) {
  StackableItemController* bottom = MakeBlock("Bottom", {0, -3.5f}, room.items);
  StackableItemController* middle = MakeBlock("Middle", {3, -4}, room.items);
  StackableItemController* top = MakeBlock("Top", {6, -4}, room.items);
  Step();
  DropWithAnchorAt(middle, bottom->snapPoint->position());
  ASSERT_EQ(middle->transform().parent(), bottom->snapPoint.get());
  DropWithAnchorAt(top, middle->snapPoint->position() + Vec3{0.1f, 0.1f, 0});
  ASSERT_EQ(top->transform().parent(), middle->snapPoint.get());
  EXPECT_EQ(top->stackableItem.get(), bottom) << "the stack that took it is the one at the bottom";
  EXPECT_NEAR(top->floorAnchor->position().y, -2.0f, 1e-5f);
  // Every block of the stack is drawn at the bottom block's order.
  Step();
  EXPECT_EQ(middle->sr->sortingOrder, bottom->sr->sortingOrder);
  EXPECT_EQ(top->sr->sortingOrder, bottom->sr->sortingOrder);
}

TEST_F(StackingTest, TheBottomBlockCarriesTheStackAndAMiddleBlockLiftsWhatIsOnIt) {
  StackableItemController* bottom = MakeBlock("Bottom", {0, -3.5f}, room.items);
  StackableItemController* middle = MakeBlock("Middle", {3, -4}, room.items);
  StackableItemController* top = MakeBlock("Top", {6, -4}, room.items);
  Step();
  DropWithAnchorAt(middle, bottom->snapPoint->position());
  DropWithAnchorAt(top, middle->snapPoint->position());

  DragAndRelease(bottom, {-4, -4.2f});
  EXPECT_NEAR(bottom->floorAnchor->position().x, -4.0f, 1e-3f);
  EXPECT_EQ(middle->transform().parent(), bottom->snapPoint.get());
  EXPECT_EQ(top->transform().parent(), middle->snapPoint.get());
  EXPECT_NEAR(top->floorAnchor->position().x, -4.0f, 1e-3f) << "the whole stack came along";
  EXPECT_NEAR(top->floorAnchor->position().y, -2.2f, 1e-3f);

  // Lifted from the middle: the middle block and the one on it leave the bottom block.
  PointerDownWorld(middle->transform().position() + Vec3{0, -0.3f, 0});
  Step();
  PointerMoveWorld({4, -4.5f});
  Step();
  EXPECT_EQ(middle->transform().parent(), room.items);
  EXPECT_EQ(middle->sr->sortingOrder, ItemController::kDraggedSortingOrder)
      << "a block lifted off a stack is drawn as any dragged item";
  EXPECT_EQ(top->sr->sortingOrder, ItemController::kDraggedSortingOrder) << "and what sits on it with it";
  PointerUpWorld({4, -4.5f});
  Step();
  EXPECT_EQ(middle->transform().parent(), room.items) << "nothing under it to stack on";
  EXPECT_FALSE(middle->stackableItem);
  EXPECT_EQ(top->transform().parent(), middle->snapPoint.get());
  EXPECT_EQ(bottom->snapPoint->childCount(), 0);
  // The top block now belongs to the middle block's stack and is drawn at its order.
  Step();
  EXPECT_EQ(top->sr->sortingOrder, middle->sr->sortingOrder);
  EXPECT_NE(top->sr->sortingOrder, bottom->sr->sortingOrder);
}

// ---- no stack: a plain item ------------------------------------------------------------------

enum class PlainDrop { Hand, Holder, Fall };

class NoStack : public StackingTest, public ::testing::WithParamInterface<PlainDrop> {};

TEST_P(NoStack, AStackableThatFindsNoStackIsDroppedLikeAnyItem) {
  StackableItemController* other = MakeBlock("Other", {-6, -3.5f}, room.items);
  StackableItemController* block = MakeBlock("Block", {6, -4}, room.items);
  ItemHolderController* shelf = MakeCupboard("Shelf", {-1, -3, 2, 4}, {-0.9f, -1, 1.8f, 0.6f}, true, room);
  shelf->itemHolderId = 5;
  CharController* ana = MakeCharacter("Ana", {3, -4}, {3, 0}, room);
  Step();
  // It sat on a stack before.
  DropWithAnchorAt(block, other->snapPoint->position());
  ASSERT_EQ(block->stackableItem.get(), other);

  const Vec3 anchor = GetParam() == PlainDrop::Hand     ? Vec3{3, -0.4f, 0}
                      : GetParam() == PlainDrop::Holder ? Vec3{0.3f, -0.7f, 0}
                                                        : Vec3{5, 1, 0};
  DropWithAnchorAt(block, anchor);
  EXPECT_FALSE(block->stackableItem);
  EXPECT_EQ(other->snapPoint->childCount(), 0);
  switch (GetParam()) {
    case PlainDrop::Hand:
      EXPECT_EQ(Playing(leave), 1);
      EXPECT_EQ(block->lastCollidedChar.get(), ana);
      EXPECT_EQ(block->transform().parent(), ana->handJoints[0].get());
      EXPECT_EQ(Fields(*block)[4], "-1");
      break;
    case PlainDrop::Holder:
      EXPECT_EQ(block->transform().parent(), shelf->zonaItems.get());
      EXPECT_EQ(Fields(*block)[4], "5");
      EXPECT_EQ(Playing(leave), 1);
      break;
    case PlainDrop::Fall: {
      for (int i = 0; i < 100 && Record(*block).empty(); ++i) Step();
      EXPECT_LE(block->floorAnchor->position().y, kFloorY);
      EXPECT_EQ(Playing(drop), 1);
      EXPECT_EQ(Fields(*block)[3], "0");
      // Free again, it follows the depth-sort rule and no longer the old stack's order.
      Step();
      EXPECT_EQ(block->sr->sortingOrder, DepthOrder(*block));
      EXPECT_NE(block->sr->sortingOrder, other->sr->sortingOrder);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stacking, NoStack, ::testing::Values(PlainDrop::Hand, PlainDrop::Holder, PlainDrop::Fall),
                         [](const auto& info) {
                           return std::string(info.param == PlainDrop::Hand     ? "hand"
                                              : info.param == PlainDrop::Holder ? "holder"
                                                                                : "fall");
                         });

// ---- stacks in holders -------------------------------------------------------------------------

TEST_F(StackingTest, AStackInAClosedHolderTakesABlockThatThenWaitsHiddenUntilItOpens) {
  ItemHolderController* chest = MakeCupboard("ToyChest", {-1, -3, 2, 4}, {-0.9f, -1, 1.8f, 0.6f}, false, room);
  StackableItemController* stored = MakeBlock("Stored", {0, -0.5f}, chest->zonaItems.get());
  StackableItemController* block = MakeBlock("Block", {6, -4}, room.items);
  Step();
  ASSERT_FALSE(stored->gameObject().activeInHierarchy());
  Log::Clear();
  DropWithAnchorAt(block, stored->snapPoint->position() + Vec3{0, 0.1f, 0});
  EXPECT_EQ(LogCount("entra en 2"), 1) << "each stored stackable tried says so";
  ASSERT_EQ(block->transform().parent(), stored->snapPoint.get());
  EXPECT_FALSE(chest->isOpen) << "letting go over the chest is no tap on it";
  EXPECT_FALSE(block->gameObject().activeInHierarchy()) << "gone into the closed chest";
  EXPECT_EQ(Record(*block), "");

  TapWorld({0.8f, 0.5f});
  ASSERT_TRUE(chest->isOpen);
  EXPECT_TRUE(block->gameObject().activeInHierarchy());
  EXPECT_NEAR(Vec3::Distance2D(block->floorAnchor->position(), stored->snapPoint->position()), 0.0f, 1e-5f);
}

TEST_F(StackingTest, FreeStacksOfTheRoomAreTriedBeforeStoredOnes) {
  ItemHolderController* cupboard = MakeCupboard("Cupboard", {-1, -3, 2, 4}, {-0.9f, -1, 1.8f, 0.6f}, true, room);
  StackableItemController* stored = MakeBlock("Stored", {0, -0.5f}, cupboard->zonaItems.get());
  // A loose block at the very same place as the stored one.
  StackableItemController* loose = MakeBlock("Loose", {0, -0.5f}, room.items);
  StackableItemController* block = MakeBlock("Block", {6, -4}, room.items);
  Step();
  Log::Clear();
  DropWithAnchorAt(block, loose->snapPoint->position());
  EXPECT_EQ(block->transform().parent(), loose->snapPoint.get());
  EXPECT_EQ(stored->snapPoint->childCount(), 0);
  EXPECT_EQ(LogCount("entra en 2"), 0) << "the stored ones were not reached";
}

}  // namespace
}  // namespace casita::test
