// The item core: first-frame settling, press / drag / release, the drop order (hand, holder,
// fall), the fall itself, sounds, records, depth order and the re-placing operations.
#include <gtest/gtest.h>

#include "common/DepthSort.h"
#include "common/NumberText.h"
#include "items/HouseFixture.h"
#include "platform/log/Log.h"

namespace casita::test {
namespace {

// Base for the item tests. They queue pointer events, advance frames, and then read the item's
// parent, sorting order, sounds and stored record. The room is active so that its items get their
// frames, and it is the first one made, so it has number 0 in the records.
class ItemTest : public HouseWorld {
 protected:
  ItemTest() { room = MakeRoom("LivingRoom", true); }

  // Press on the item, drag its floor anchor to `anchor`, let go (three frames).
  void DragAndRelease(ItemController* item, Vec3 anchor) {
    // Each pointer event gets its own frame, so the item sees a press, a drag and a release in
    // turn. Dragging puts the floor anchor, not the origin, under the finger: with the default
    // foot drop, an anchor of (0, 0) leaves the origin at (0, 0.5).
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(anchor);
    Step();
    PointerUpWorld(anchor);
    Step();
  }
  float AnchorY(const ItemController* item) const { return item->floorAnchor->position().y; }
  // The distance an item falls in one frame, used as the tolerance for where a landing may end.
  float Step20() const { return ItemController::kFallSpeedUnitsPerSecond * dt; }

  Room room;
};

// ---- first frame -------------------------------------------------------------------------------

TEST_F(ItemTest, ItemInTheAirFallsAtStartUnlessToldNotTo) {
  // The origin at 1 puts the floor anchor at 0.5, which is 3.5 above the line. At twenty units a
  // second that takes less than 0.2 seconds, so the second below is ample.
  ItemController* falls = MakeItem("Falls", {-2, 1}, room.items);
  ItemController* stays = MakeItem("Stays", {2, 1}, room.items, /*dontFall=*/true);
  StepSeconds(1.0f);
  EXPECT_LE(AnchorY(falls), kFloorY);
  EXPECT_NEAR(AnchorY(stays), 0.5f, 1e-5f);
  // A record is written on landing. The item that stayed up has therefore none.
  EXPECT_NE(Record(*falls), "");
  EXPECT_EQ(Record(*stays), "");
  // Pressed and let go where it is, it falls like any other item.
  PointerDownWorld(stays->transform().position());
  Step();
  PointerUpWorld(stays->transform().position());
  StepSeconds(1.0f);
  EXPECT_LE(AnchorY(stays), kFloorY);
}

TEST_F(ItemTest, FirstFrameSortsAndMeasuresTheGrabOffset) {
  // The floor anchor starts at -4.5, already below the line, so nothing falls and the sorting
  // order can be worked out from a fixed place.
  ItemController* item = MakeItem("Cup", {0, -4}, room.items);
  Step();
  EXPECT_EQ(item->sr.get(), item->GetComponent<SpriteRenderer>());
  // The offset runs from the grab anchor to the origin. The anchor sits 0.2 above, which makes it
  // negative.
  EXPECT_NEAR(item->offsetFromGrab.y, -0.2f, 1e-5f);
  // Anchor at -4.5: screen y 90 of 1080 -> 80 * (1 - 1/12) = 73.33.
  EXPECT_EQ(item->sr->sortingOrder, 73);
}

// ---- the fall ----------------------------------------------------------------------------------

TEST_F(ItemTest, FallsAtTwentyUnitsASecondAndLandsWithinOneStepBelowTheLine) {
  // The floor anchor starts at -1.5, above the line, so the item must be told not to fall or it
  // would be moving before the press.
  ItemController* item = MakeItem("Cup", {0, -1}, room.items, true);
  Step();
  const Vec3 letGo{0.5f, 2.1f};  // 5.1 above the line: not a whole number of steps
  PointerDownWorld(item->transform().position());
  Step();
  PointerMoveWorld(letGo);
  Step();
  PointerUpWorld(letGo);
  Step();
  // The first step runs in the frame of the release.
  EXPECT_NEAR(AnchorY(item), letGo.y - Step20(), 1e-3f);
  float last = AnchorY(item);
  int frames = 0;
  // The cap of 100 frames turns a fall that never ends into a failed check below instead of a
  // hang. The step length is compared only while the anchor is still above the line.
  while (AnchorY(item) > kFloorY && frames < 100) {
    Step();
    ++frames;
    if (AnchorY(item) > kFloorY) {
      EXPECT_NEAR(last - AnchorY(item), Step20(), 1e-4f);
    }
    last = AnchorY(item);
  }
  ASSERT_LE(AnchorY(item), kFloorY);
  EXPECT_EQ(Record(*item), "") << "the landing comes with the next frame's step";
  Step();
  // The anchor may overshoot by less than one frame's fall, because the last step is taken in full
  // and not shortened to meet the line.
  EXPECT_GT(AnchorY(item), kFloorY - Step20());
  EXPECT_LT(AnchorY(item), kFloorY - 1e-3f) << "the landing is not snapped to the line";
  EXPECT_NEAR(item->floorAnchor->position().x, letGo.x, 1e-3f);
  EXPECT_EQ(Playing(drop), 1);
  const auto fields = Fields(*item);
  // The fields are x, y, z, the in-holder flag, the holder id and the room number. A free landing
  // in this room gives 0, -1 and 0 for the last three.
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "0");
  EXPECT_EQ(fields[4], "-1");
  EXPECT_EQ(fields[5], "0");
  float y = 0;
  // The text is parsed back instead of compared, so the check does not depend on how the number is
  // written. It is the local position that is stored.
  ASSERT_TRUE(ParseCultureFloat(fields[1], y));
  EXPECT_FLOAT_EQ(y, item->transform().localPosition().y);
  // Landed: it stays.
  const float landed = AnchorY(item);
  Step(10);
  EXPECT_EQ(AnchorY(item), landed);
}

TEST_F(ItemTest, PressStopsAFallInMidAirAndTheNextReleaseResumesFromThere) {
  // The floor anchor starts at 2.5, a fall of 5.5 units, which leaves room to catch the item after
  // five frames.
  ItemController* item = MakeItem("Cup", {0, 3}, room.items);
  Step(5);  // falling since its first frame
  const float before = AnchorY(item);
  ASSERT_GT(before, kFloorY);
  PointerDownWorld(item->transform().position());
  Step(2);  // press, then a drag that brings the floor anchor under the finger
  const float held = AnchorY(item);
  Step(10);  // held without moving
  EXPECT_NEAR(AnchorY(item), held, 1e-3f);
  EXPECT_GT(held, kFloorY + 1.0f);
  EXPECT_EQ(Record(*item), "") << "a stopped fall never landed";
  // The pointer goes up at the item's origin, half a unit above the finger. The fall still resumes
  // from the held anchor height, which shows that the release itself does not move the item.
  PointerUpWorld(item->transform().position());
  Step();
  EXPECT_NEAR(AnchorY(item), held - Step20(), 1e-3f);
  StepSeconds(1.0f);
  EXPECT_LE(AnchorY(item), kFloorY);
  EXPECT_NE(Record(*item), "");
}

// One starting height of the floor anchor, at or below the floor line; the name becomes the test's
// suffix.
struct FloorBandCase {
  const char* name;
  float anchorY;
};

class FloorBandTest : public ItemTest, public ::testing::WithParamInterface<FloorBandCase> {};

TEST_P(FloorBandTest, LetGoOnTheBandStaysWithoutSoundOrRecord) {
  // Origin 0.5 above the floor anchor, both exact in binary so "on the line" is exact.
  ItemController* item = MakeItem("Cup", {1, GetParam().anchorY + 0.5f}, room.items, true);
  Step();
  // A precondition: the first frame must leave the item exactly where it was put, or the checks
  // for equality below would mean nothing.
  ASSERT_EQ(AnchorY(item), GetParam().anchorY);
  PointerDownWorld(item->transform().position());
  // Only one frame may pass between press and release. In a second held frame the drag would bring
  // the floor anchor up to the finger, 0.5 higher, and the "onTheLine" case would leave the band.
  Step();
  // Log lines are counted because they also show an effect that has already ended, while Playing
  // sees only live ones.
  const int effectsBefore = LogCount("AAA");  // the pick-up sound
  PointerUpWorld(item->transform().position());
  Step(6);
  EXPECT_EQ(AnchorY(item), GetParam().anchorY);
  EXPECT_EQ(Record(*item), "");
  EXPECT_EQ(LogCount("AAA"), effectsBefore) << "a release on the band plays nothing";
  EXPECT_EQ(item->transform().parent(), room.items);
  EXPECT_FALSE(item->attachedTo);
  int expected = 0;
  // The expected order comes from the shared depth function at the floor anchor, so the release
  // must sort the item again after it was drawn in front.
  ASSERT_TRUE(DepthSortOrder(item->floorAnchor->position(), expected));
  EXPECT_EQ(item->sr->sortingOrder, expected);
}

// The two heights are -4.25 and -3. The second is the boundary: an item exactly on the line is on
// the band and does not fall.
INSTANTIATE_TEST_SUITE_P(Band, FloorBandTest,
                         ::testing::Values(FloorBandCase{"below", kHouseFloorY - 1.25f}, FloorBandCase{"onTheLine", kHouseFloorY}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drag ----------------------------------------------------------------------------------------

TEST_F(ItemTest, DraggedItemIsDrawnAt100AndItsAnchorFollowsTheFinger) {
  ItemController* item = MakeItem("Cup", {0, -4}, room.items, true);
  Step();
  PointerDownWorld(item->transform().position());
  Step();
  EXPECT_TRUE(item->moving);
  // The points run from low to high on the screen, where depth sorting would give different
  // orders, so a constant order shows that a dragged item is not sorted by depth.
  for (Vec3 p : {Vec3{-8, -5}, Vec3{0, 0}, Vec3{7, 5}}) {
    PointerMoveWorld(p);
    Step();
    EXPECT_EQ(item->sr->sortingOrder, ItemController::kDraggedSortingOrder);
    EXPECT_NEAR(item->floorAnchor->position().x, p.x, 1e-3f);
    EXPECT_NEAR(item->floorAnchor->position().y, p.y, 1e-3f);
  }
}

TEST_F(ItemTest, PressPlaysPickUpAndMakesTheItemFreeInTheRoom) {
  CharController* c = MakeCharacter("Ana", {0, -4}, {0, -3}, room);
  // This item may settle at start, so its first frame goes through the drop order and the hand,
  // right at its origin, takes it without any pointer. The press then has an attachment to undo.
  ItemController* item = MakeItem("Cup", {0, -3.0f}, room.items);
  Step(2);
  ASSERT_EQ(item->lastCollidedChar.get(), c);
  PointerDownWorld(item->transform().position());
  Step();
  EXPECT_EQ(Playing(pick), 1);
  EXPECT_FALSE(item->attachedTo);
  EXPECT_FALSE(item->lastCollidedChar);
  EXPECT_EQ(item->transform().parent(), room.items);
}

// ---- the drop order ------------------------------------------------------------------------------

// Where a release ends for a table of candidates: two characters (each within reach or not, its
// hand empty or not) and one holder (open or closed) whose shelf is under the drop point.
struct DropCase {
  const char* name;
  // The second character's hand is empty in every case, and the shelf lies under the drop point in
  // every case, so only reach, the first hand and the open flag decide.
  bool firstInReach, firstHandFull, secondInReach, holderOpen;
  const char* expected;  // "first", "second", "holder", "fall"
};

class DropOrderTest : public ItemTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOrderTest, HandsInChildOrderThenHoldersThenTheFall) {
  const DropCase& k = GetParam();
  const Vec3 drop{0, 0};  // floor anchor; the item's own origin is 0.5 above it
  // After the drop the item's origin is at (0, 0.5), so a near hand is 0.3 away and a far one 6.
  const Vec3 near{0.3f, 0.5f}, far{6, 0.5f};
  // Created first, this character comes first in the characters zone. When both are in reach their
  // hands are equally far, so only the child order can pick the winner.
  CharController* first = MakeCharacter("First", {-1, -4}, k.firstInReach ? near : far, room);
  CharController* second = MakeCharacter("Second", {1, -4}, k.secondInReach ? near : far, room);
  // The spoon is a bare object without an item component: a child under the joint is enough for
  // the hand to count as full.
  if (k.firstHandFull) Make("Spoon", {}, first->handJoints[0].get());
  ItemHolderController* holder = MakeHolder("Drawer", {-1, -1, 2, 2}, k.holderOpen, room);
  holder->itemHolderId = 4;
  // Starts on the band, away from the shelf and told not to settle, so nothing can take it before
  // the drag.
  ItemController* item = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  DragAndRelease(item, drop);
  // Turned into a string so that the comparisons below compare text and not pointers.
  const std::string want = k.expected;
  Transform* parent = item->transform().parent();
  if (want == "first" || want == "second") {
    CharController* taker = want == "first" ? first : second;
    EXPECT_EQ(parent, taker->handJoints[0].get());
    EXPECT_EQ(item->lastCollidedChar.get(), taker);
    EXPECT_EQ(taker->charInfo.attachedItemLeftHandId, item->itemSavedData.itemId);
  } else if (want == "holder") {
    EXPECT_EQ(parent, holder->zonaItems.get());
    EXPECT_FALSE(item->lastCollidedChar);
    EXPECT_EQ(Fields(*item)[4], "4");
  } else {
    EXPECT_EQ(parent, room.items);
    EXPECT_FALSE(item->attachedTo);
    // The first fall step runs in the frame of the release, so the anchor is already below the
    // drop point here.
    EXPECT_LT(AnchorY(item), drop.y) << "falling";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropOrderTest,
    ::testing::Values(DropCase{"bothInReachFirstWins", true, false, true, true, "first"},
                      DropCase{"firstHandFullSecondTakes", true, true, true, true, "second"},
                      DropCase{"onlySecondInReach", false, false, true, true, "second"},
                      DropCase{"handsRefuseOpenHolderTakes", true, true, false, true, "holder"},
                      DropCase{"noneInReachOpenHolderTakes", false, false, false, true, "holder"},
                      DropCase{"closedHolderNeverTakes", false, false, false, false, "fall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, HandTestUsesTheItemOriginAndHolderTestTheFloorAnchor) {
  // The hand is 1.4 from the item's origin but 1.9 from its floor anchor: it takes the item.
  CharController* c = MakeCharacter("Ana", {0, -4}, {0, 1.9f}, room);
  ItemController* item = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  DragAndRelease(item, {0, 0});
  EXPECT_EQ(item->lastCollidedChar.get(), c);

  // The shelf covers the floor anchor but not the origin, 0.5 above it: the holder takes it.
  c->handJoints[0]->SetPosition({20, 0});
  // The shelf spans x 3 to 5 and y -0.2 to 0.2. The floor anchor at (4, 0) is inside it, the
  // origin at (4, 0.5) is not.
  ItemHolderController* holder = MakeHolder("Shelf", {3, -0.2f, 2, 0.4f}, true, room);
  ItemController* other = MakeItem("Plate", {-5, -4}, room.items, true);
  Step();
  DragAndRelease(other, {4, 0});
  EXPECT_EQ(other->transform().parent(), holder->zonaItems.get());
}

TEST_F(ItemTest, InAHandItIsDrawnOneThenTwoAboveAndFollowsTheHand) {
  CharController* c = MakeCharacter("Ana", {0, -4}, {0.2f, 0.6f}, room, /*bodyOrder=*/33);
  // Told not to fall, so the first frame leaves it free although the hand is close by; the release
  // below is what attaches it.
  ItemController* item = MakeItem("Cup", {0, 0.5f}, room.items, true);
  Step();
  ASSERT_FALSE(item->lastCollidedChar);
  // Called directly because a release through a frame would also run that frame's update. Then
  // only the later order would be visible: 33 + 1 = 34 at the release, 33 + 2 = 35 from the next
  // frame on.
  item->BaseRelease();  // the release handler on its own, between two frames
  EXPECT_EQ(item->sr->sortingOrder, 34);
  EXPECT_EQ(Playing(leave), 1);
  // The grab anchor sits on the joint.
  EXPECT_NEAR(item->transform().Find("Grab")->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(item->transform().Find("Grab")->position().y, 0.6f, 1e-4f);
  EXPECT_EQ(Record(*item), item->itemSavedData.RecordText());
  // A hand is no holder, so the holder field keeps -1.
  EXPECT_EQ(Fields(*item)[4], "-1");
  Step();
  EXPECT_EQ(item->sr->sortingOrder, 35);
  // The character moves by (3, 2), which carries its hand joint from (0.2, 0.6) to (3.2, 2.6). The
  // item's grab anchor must arrive there within one frame.
  c->transform().SetPosition({3, -2});
  Step();
  EXPECT_NEAR(item->transform().Find("Grab")->position().x, 3.2f, 1e-4f);
  EXPECT_NEAR(item->transform().Find("Grab")->position().y, 2.6f, 1e-4f);
}

TEST_F(ItemTest, InAHolderItKeepsItsXYAndTakesTheZoneDepth) {
  ItemHolderController* holder = MakeHolder("Drawer", {-2, -2, 4, 4}, true, room, /*order=*/21, /*itemsZ=*/0.75f);
  holder->itemHolderId = 7;
  ItemController* item = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  DragAndRelease(item, {0.5f, 0.25f});
  ASSERT_EQ(item->transform().parent(), holder->zonaItems.get());
  EXPECT_NEAR(item->floorAnchor->position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(item->floorAnchor->position().y, 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(item->transform().position().z, 0.75f);
  // One above the holder's own order of 21, so the item is drawn in front of it.
  EXPECT_EQ(item->sr->sortingOrder, 22);
  EXPECT_EQ(Playing(leave), 1);
  const auto fields = Fields(*item);
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], "7");
  // Held items are not re-sorted each frame.
  Step(3);
  // Depth sorting would derive the order from the item's height instead and lose its place in
  // front of the holder.
  EXPECT_EQ(item->sr->sortingOrder, 22);
}

TEST_F(ItemTest, LandingOnAnOpenShelfKeepsTheHolderInTheRecord) {
  // The shelf reaches across the floor line, under the place where the item lands.
  ItemHolderController* holder = MakeHolder("LowShelf", {-1, kFloorY - 0.5f, 2, 0.5f}, true, room, 21);
  holder->itemHolderId = 3;
  ItemController* item = MakeItem("Cup", {0, 1}, room.items);
  // Runs until something takes the item out of the items zone, with a cap so that a missed shelf
  // fails the next check instead of looping on.
  for (int i = 0; i < 100 && item->transform().parent() == room.items; ++i) Step();
  ASSERT_EQ(item->transform().parent(), holder->zonaItems.get());
  const auto fields = Fields(*item);
  // A landing in the open writes 0 and -1 here. Those must not replace the holder's values after
  // the shelf has taken the item.
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], "3");
  EXPECT_EQ(item->sr->sortingOrder, 22);
  // Both sounds are due: one for the landing, one for being put in the holder.
  EXPECT_EQ(Playing(drop), 1);
  EXPECT_EQ(Playing(leave), 1);
}

// ---- depth order each frame ----------------------------------------------------------------------

TEST_F(ItemTest, FreeVisibleItemsAreResortedEachFrameOffScreenOnesAreNot) {
  ItemController* onScreen = MakeItem("On", {0, -4}, room.items, true);
  ItemController* offScreen = MakeItem("Off", {30, -4}, room.items, true);
  Step(2);
  // A marker no sort would leave behind: the visible item must return to 73, worked out above for
  // the same anchor height, and the one at x 30 must keep the marker.
  onScreen->sr->sortingOrder = -7;
  offScreen->sr->sortingOrder = -7;
  Step();
  EXPECT_EQ(onScreen->sr->sortingOrder, 73);
  EXPECT_EQ(offScreen->sr->sortingOrder, -7);
}

// ---- re-placing ----------------------------------------------------------------------------------

TEST_F(ItemTest, ResetToInitialPlaceFreeOrInAHolder) {
  // The second room made, so its number is 1, the value used for the initial zone and in place of
  // the living room's 0.
  Room kitchen = MakeRoom("Kitchen");
  ItemHolderController* drawer = MakeHolder("Drawer", {-1, -1, 2, 2}, true, kitchen);
  drawer->itemHolderId = 2;
  CharController* c = MakeCharacter("Ana", {0, -4}, {0, 0.5f}, room);
  ItemController* item = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  DragAndRelease(item, {0, 0});
  ASSERT_EQ(item->lastCollidedChar.get(), c);
  // Kept to show that resetting moves the item without touching what is stored.
  const std::string record = Record(*item);
  kitchen.object->SetActive(true);  // so that the item keeps getting its frames there

  item->itemSavedData.intitialZonaId = 1;
  item->itemSavedData.initialIsInItemHolder = false;
  item->itemSavedData.initialSavePoint = {1, 2, 3};
  item->ResetToInitalPos();
  EXPECT_EQ(item->transform().parent(), kitchen.items);
  EXPECT_EQ(item->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_FALSE(item->attachedTo);
  Step();
  EXPECT_EQ(item->transform().localPosition(), (Vec3{1, 2, 3})) << "not pulled back to the hand";
  EXPECT_EQ(Record(*item), record) << "no record write";

  // The same point is now read relative to the items zone of the holder with id 2 in room 1, so
  // the parent changes and the local position does not.
  item->itemSavedData.initialIsInItemHolder = true;
  item->itemSavedData.initialItemHolder = 2;
  item->ResetToInitalPos();
  EXPECT_EQ(item->transform().parent(), drawer->zonaItems.get());
  EXPECT_EQ(item->transform().localPosition(), (Vec3{1, 2, 3}));

  // Only two rooms exist, so 9 is out of range and the item stays where the previous reset put it.
  item->itemSavedData.intitialZonaId = 9;  // not a room: stays
  item->ResetToInitalPos();
  EXPECT_EQ(item->transform().parent(), drawer->zonaItems.get());
}

TEST_F(ItemTest, LoadLastSavedPositionUsesTheRecordAndDoesNothingWithoutOne) {
  Room kitchen = MakeRoom("Kitchen");
  ItemController* item = MakeItem("Cup", {0, -4}, room.items, true);
  Step();
  // Nothing has been stored yet, since the item neither fell nor was dropped, so this call must
  // leave it in place.
  item->LoadLastSavedPosition();
  EXPECT_EQ(item->transform().parent(), room.items);
  // Local position (0.5, -1.25, 0), not in a holder, holder id -1, room 1, which is the kitchen.
  PlayerPrefs::SetString(item->itemSavedData.Key(), "0.5#-1.25#0#0#-1#1");
  item->LoadLastSavedPosition();
  EXPECT_EQ(item->transform().parent(), kitchen.items);
  EXPECT_EQ(item->transform().localPosition(), (Vec3{0.5f, -1.25f, 0}));
}

TEST_F(ItemTest, InitializeWithMinusOneRemovesTheItemAndOutOfSceneKeepsOnlyThePicture) {
  ItemController* gone = MakeItem("Gone", {0, -4}, room.items, true);
  ItemController* decor = MakeItem("Decor", {1, -4}, room.items, true);
  // These references turn empty when their object is destroyed, so they can still be tested after
  // the removal, unlike the raw pointers.
  Ref<GameObject> goneObject = &gone->gameObject();
  Ref<GameObject> decorObject = &decor->gameObject();
  gone->Initialize(-1, true);
  decor->Initialize(3, false);
  // Removal is checked only after a frame has passed, and from here on the two item pointers must
  // not be used.
  Step();
  EXPECT_FALSE(goneObject);
  ASSERT_TRUE(decorObject);
  EXPECT_EQ(decorObject->GetComponent<ItemController>(), nullptr);
  EXPECT_NE(decorObject->GetComponent<SpriteRenderer>(), nullptr);
}

}  // namespace
}  // namespace casita::test
