// The character behaviour: building from a record, the press (voice, leaving a slot, seat
// event), following the finger, the release (seat, back to a slot, fall), the fall itself, the
// hand and neck as drop targets, seats held while dragged, the worn garment and the looks.
#include <gtest/gtest.h>

#include "characters/CharacterLooks.h"
#include "common/DepthSort.h"
#include "characters/CharacterFixture.h"

namespace casita::test {
namespace {

// Drives CharController one frame at a time with a simulated finger and checks what the frames
// leave behind: parent, position, pose, colliders, sorting orders and published events. Pointer
// calls take effect in the Step that follows, so a gesture is a pointer call and then a frame.
// Spawn builds a character from the HUD's record, so a record must be edited before that call. A
// standing character has its feet at -3.3, already below the floor line of -3, so a test of the
// fall has to lift it first. The seat tests add one chair and a list of the sit events.
class CharTest : public CharacterWorld {};

// ---- building ----------------------------------------------------------------------------------

TEST_F(CharTest, InitializeShowsTheRecordsLayersAndHangsItsGarmentOnTheNeck) {
  // Hair 10, garment 7 and face 2 replace the fixture's values for record 3, which are all 3, so
  // the paths checked below can only come from this record.
  hud->chararacters[3] = Chararacter(3, 3, 10, 7, 2, CharType::Adult);
  CharController* cc = Spawn(3, {1, kStandY});
  ASSERT_EQ(cc->spriteRepresentation.size(), 2u);
  EXPECT_EQ(cc->spriteRepresentation[0], Resources::LoadSprite("AdultChars/ADULTO_3"));
  EXPECT_EQ(cc->spriteRepresentation[1], Resources::LoadSprite("AdultChars/ADULTO_3_SENTADO"));
  EXPECT_EQ(cc->spRenderer->sprite, cc->spriteRepresentation[0]);
  EXPECT_EQ(cc->spRendererHair->sprite, Resources::LoadSprite("AdultHair/PELO_10_ADULTO"));
  EXPECT_EQ(cc->spFace->sprite, Resources::LoadSprite("EXPRESION_3/CHAR_3_2"));
  EXPECT_EQ(cc->charInfo.charId, 3);
  EXPECT_FALSE(cc->moving);
  DressController* ds = cc->ds.get();
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ds->dressID, 7);
  EXPECT_EQ(ds->spriteDressRepresentation[0], Resources::LoadSprite("AdultClothes/ROPA_ADULTO_7"));
  EXPECT_EQ(ds->spriteDressRepresentation[1], Resources::LoadSprite("AdultClothes/ROPA_ADULTO_7_SENTADA"));
  // The garment is tied in three ways: as a child of the neck, through attachedTo and through
  // lastCollidedChar. Spawn moves the character after Initialize, so the zero distance below also
  // shows that the garment travels with its parent.
  EXPECT_EQ(ds->transform().parent(), cc->neckJoint.get());
  EXPECT_EQ(ds->attachedTo.get(), cc->neckJoint.get());
  EXPECT_EQ(ds->lastCollidedChar.get(), cc);
  EXPECT_NEAR(Vec3::Distance(ds->transform().position(), cc->neckJoint->position()), 0.0f, 1e-5f);
  ASSERT_TRUE(ds->col);
  // Young characters take the young pictures, "_SENTADO" for the sitting garment.
  CharController* kid = Spawn(20, {-2, kStandY});
  EXPECT_EQ(kid->spriteRepresentation[1], Resources::LoadSprite("YoungChars/NINO_20_SENTADO"));
  // Record 20 wears garment 20 % 8 = 4, so the path is ROPA_NINO_4_SENTADO, while the adult
  // garment above ends in _SENTADA.
  EXPECT_EQ(kid->ds->spriteDressRepresentation[1],
            Resources::LoadSprite("YoungClothes/ROPA_NINO_" + std::to_string(20 % 8) + "_SENTADO"));
}

TEST_F(CharTest, AWornGarmentFollowsThePoseAndOrderOfItsWearerAndCannotBePressed) {
  CharController* cc = Spawn(14, {0, kStandY});
  Step(2);
  DressController* ds = cc->ds.get();
  EXPECT_FALSE(ds->col->enabled());
  EXPECT_EQ(ds->spRenderer->sortingOrder, cc->spRenderer->sortingOrder);
  // Straight after Initialize the garment lies exactly on the neck; the local z of -1 is there
  // only once frames have run.
  EXPECT_EQ(ds->transform().localPosition(), (Vec3{0, 0, -1}));
  EXPECT_EQ(ds->spRenderer->sprite, ds->spriteDressRepresentation[0]);
  // Only the index changes here, not the body's sprite: the garment has to choose its picture from
  // pointerRepresentation in the next frame.
  cc->pointerRepresentation = 1;
  Step();
  EXPECT_EQ(ds->spRenderer->sprite, ds->spriteDressRepresentation[1]);
  // Taken off the neck it can be pressed again.
  ds->attachedTo = nullptr;
  Step();
  EXPECT_TRUE(ds->col->enabled());
}

// ---- voices ------------------------------------------------------------------------------------

TEST(CharVoice, EachGroupOfSixIdsHasItsVoice) {
  // The table holds the first and last id of each group, where an off-by-one would show: 5 is
  // still a man, 6 already a woman. Ids outside 0 to 23 give a null member pointer, which a caller
  // must test before use. The entries are pointers to members of AudioList, so no clip has to be
  // loaded.
  const std::pair<int, AudioList::Clip AudioList::*> cases[] = {
      {0, &AudioList::manClip},    {5, &AudioList::manClip},   {6, &AudioList::womanClip},
      {11, &AudioList::womanClip}, {12, &AudioList::boyClip},  {17, &AudioList::boyClip},
      {18, &AudioList::girlClip},  {23, &AudioList::girlClip}, {24, nullptr},
      {99, nullptr},               {-1, nullptr},
  };
  for (const auto& [id, clip] : cases) EXPECT_EQ(VoiceClipFor(id), clip) << id;
}

TEST_F(CharTest, APressPlaysTheVoiceOfTheIdsGroup) {
  // Ids 11 and 12 lie on either side of a group border. The two stand 8 units apart, so a press on
  // one body cannot touch the other.
  CharController* woman11 = Spawn(11, {-4, kStandY});
  CharController* boy12 = Spawn(12, {4, kStandY});
  Step();
  // With a zero move DragBy is a plain press and release in place.
  DragBy(woman11, {});
  EXPECT_EQ(Playing(woman), 1);
  EXPECT_EQ(Playing(boy), 0);
  DragBy(boy12, {});
  EXPECT_EQ(Playing(boy), 1);
  EXPECT_EQ(Playing(man) + Playing(girl), 0);
}

// ---- press, drag, release ----------------------------------------------------------------------

TEST_F(CharTest, APressTakesTheCharacterOutOfItsSlotIntoTheRoomAndAnnouncesIt) {
  hud->SelectChar(CharType::Young, {18, 19, 20, 21, 22, 23});
  Step();
  CharController* cc = InSlot(0);
  ASSERT_NE(cc, nullptr);
  // Set away from None, so that the None checked after the press proves a reset.
  cc->spRenderer->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  std::vector<Transform*> announced;
  events->UnlinkFromChair.Add([&](Transform* t) { announced.push_back(t); });
  const Vec3 before = cc->transform().position();
  PointerDownWorld(Chest(cc));
  Step();
  EXPECT_EQ(cc->transform().parent(), room.characters);
  EXPECT_NEAR(Vec3::Distance(cc->transform().position(), before), 0.0f, 1e-4f) << "the world position stays";
  EXPECT_EQ(cc->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(cc->moving);
  EXPECT_EQ(announced, std::vector<Transform*>{&cc->transform()});
  EXPECT_EQ(cc->spRenderer->maskInteraction, SpriteMaskInteraction::None);
  // The offset is the origin minus the pressed point. Chest lies 1.2 above the origin, hence -1.2,
  // and a finger at (2, 1) puts the origin at (2, -0.2).
  EXPECT_NEAR(cc->offset.y, -1.2f, 1e-4f);
  // It follows the finger with that offset.
  PointerMoveWorld({2, 1});
  Step();
  EXPECT_NEAR(cc->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(cc->transform().position().y, 1.0f - 1.2f, 1e-4f);
  PointerUpWorld({2, 1});
  Step();
  EXPECT_FALSE(cc->moving);
}

TEST_F(CharTest, FallsAtTwentyUnitsASecondAndStopsAtTheFirstFrameAtOrBelowTheLine) {
  CharController* cc = Spawn(2, {0, kStandY});
  Step();
  // The distance fallen in one frame. The fall is not clamped to the floor line, so the feet may
  // come to rest up to one such step below it.
  const float step = CharController::kFallSpeedUnitsPerSecond * dt;
  DragBy(cc, {0, 4.31f});  // feet 4.01 above the line: not a whole number of steps
  float last = FeetY(cc);
  // DragBy ends with the release frame, which already holds one step of the fall, so one step is
  // taken off the height of -3.3 + 4.31 = 1.01.
  EXPECT_NEAR(last, kStandY + 4.31f - step, 1e-3f) << "the first step runs in the frame of the release";
  int frames = 0;
  // The cap of 60 frames ends the loop if the character never lands; the check after it then
  // fails.
  while (FeetY(cc) > kFloorY && frames < 60) {
    Step();
    ++frames;
    EXPECT_NEAR(last - FeetY(cc), step, 1e-4f);
    last = FeetY(cc);
  }
  EXPECT_LE(FeetY(cc), kFloorY);
  EXPECT_GT(FeetY(cc), kFloorY - step);
  Step(5);
  EXPECT_FLOAT_EQ(FeetY(cc), last) << "landed";
  // Let go on the floor band, it stays where it was let go.
  DragBy(cc, {1, -0.2f});
  // The feet were already at or just under the line and the drag took them 0.2 lower, so the
  // release starts no fall.
  const float stays = FeetY(cc);
  Step(5);
  EXPECT_FLOAT_EQ(FeetY(cc), stays);
}

TEST_F(CharTest, APressStopsAFallAndOneFallRunsAtATime) {
  CharController* cc = Spawn(2, {0, kStandY});
  Step();
  DragBy(cc, {0, 5});
  Step(3);
  // Caught in mid-air: it stays on the finger.
  const Vec3 at = Chest(cc);
  // The chest was measured after the last step of the fall, so the press hits the body where it is
  // now. The three extra frames would move it if the press left the fall running.
  PointerDownWorld(at);
  Step();
  Step(3);
  EXPECT_NEAR(Chest(cc).y, at.y, 1e-4f);
  PointerUpWorld(at);
  Step();
  // Taken after the release frame, which has its own first step. The next frame must drop the feet
  // by one step; a second fall running beside the first would double that.
  const float y0 = FeetY(cc);
  Step();
  EXPECT_NEAR(y0 - FeetY(cc), CharController::kFallSpeedUnitsPerSecond * dt, 1e-4f);
}

TEST_F(CharTest, AReleaseTheHandlerDidNotSeeStillLetsGoAndTheFirstOneFalls) {
  CharController* cc = Spawn(7, {0, kStandY + 3});
  Step();
  cc->moving = true;  // as if pressed, but the release goes elsewhere
  cc->offset = {0, 0, 0};
  PointerDownWorld({8, 4});
  Step();
  PointerUpWorld({8, 4});
  Step();
  EXPECT_FALSE(cc->moving);
  EXPECT_FALSE(cc->fristSpawn);
  // The feet were spawned at -0.3, above the line, so ending at or below it takes a real fall,
  // started although the character's own handler saw no release.
  Step(60);
  EXPECT_LE(FeetY(cc), kFloorY);
}

// ---- back to the selector ----------------------------------------------------------------------

TEST_F(CharTest, LetGoOnTheOpenPanelGoesBackToTheFirstFreeSlot) {
  hud->SelectChar(CharType::Young, {18, 19});  // slots 0 and 1 taken
  Step();
  CharController* cc = Spawn(20, {0, kStandY});
  Step();
  // Moves the feet by -3.8 + 3.3 - 0.5 = -1.0, from -3.3 to -4.3, which is 0.5 below the anchor.
  DragBy(cc, {0, kHudAnchorY - kStandY - 0.5f});
  EXPECT_EQ(cc->transform().parent(), Slot(2));
  EXPECT_EQ(cc->transform().localPosition(), (Vec3{0, 0, 0}));
  Step(10);
  EXPECT_EQ(cc->transform().localPosition(), (Vec3{0, 0, 0})) << "no fall from a slot";
  // With the panel out of view the same drop leaves it in the room.
  hud->CloseCamera();
  CharController* other = Spawn(21, {3, kStandY});
  Step();
  // The same height as before, so height alone does not decide: the panel has to be open as well.
  DragBy(other, {0, kHudAnchorY - kStandY - 0.5f});
  EXPECT_EQ(other->transform().parent(), room.characters);
}

TEST_F(CharTest, ADropOnAFullPanelStaysInTheRoom) {
  hud->SelectChar(CharType::Adult, {0, 1, 2, 3, 4, 5});
  Step();
  CharController* cc = Spawn(6, {0, kStandY});
  Step();
  // The feet end at -4.1, which is 0.3 below the anchor, so it is the lack of a free slot that
  // keeps the character in the room.
  DragBy(cc, {0, kHudAnchorY - kStandY - 0.3f});
  EXPECT_EQ(cc->transform().parent(), room.characters);
  // Each slot must still hold the character it was given: a refused drop replaces nobody.
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(InSlot(i)->charInfo.charId, i);
}

// ---- the hand ----------------------------------------------------------------------------------

TEST_F(CharTest, TheHandTakesAnItemNearerThanItsReachWhenEmpty) {
  CharController* cc = Spawn(4, {0, kStandY});
  const Vec3 hand = cc->handJoints[0]->position();
  struct Case {
    const char* what;
    Vec3 at;
    bool full;
    bool taken;
  };
  // The limit is strict: 1.49 is taken, 1.5 is not. The diagonal row has 1.0535 on both axes, a
  // distance of about 1.49, whereas adding the axes would give 2.1 and a refusal.
  const Case cases[] = {
      {"on the hand", hand, false, true},
      {"1.49 away", hand + Vec3{1.49f, 0, 0}, false, true},
      {"1.5 away", hand + Vec3{1.5f, 0, 0}, false, false},
      {"1.49 away diagonally", hand + Vec3{1.0535f, 1.0535f, 0}, false, true},
      {"far in z only counts x and y", hand + Vec3{0, 0, 50}, false, true},
      {"the hand already holds something", hand, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A child of the joint is what makes the hand full. The stored id is -1 in that row too, so
    // the refusal cannot come from the id.
    GameObject* held = c.full ? Make("Held", hand, cc->handJoints[0].get()) : nullptr;
    cc->charInfo.attachedItemLeftHandId = -1;
    // The call gets a position and an id, not the item, so it can only store the id and return the
    // joint; parenting the item is left to the caller. That is why the hand is still empty for the
    // row after a taken one.
    Transform* joint = cc->TryAttachItem(c.at, 42);
    EXPECT_EQ(joint, c.taken ? cc->handJoints[0].get() : nullptr);
    EXPECT_EQ(cc->charInfo.attachedItemLeftHandId, c.taken ? 42 : -1);
    // Destroyed at once, because no Step runs in this loop and a destroy that waits for the end of
    // the frame would leave the hand full for a following row.
    if (held) world->DestroyImmediate(held);
  }
}

TEST_F(CharTest, AnItemDroppedOnTheHandStaysInItAsTheCharacterIsDraggedAndFalls) {
  CharController* cc = Spawn(18, {0, kStandY});
  ItemController* bear = MakeItem("Bear", {5, kStandY + 0.5f}, room.items, true);
  Step();
  const Vec3 hand = cc->handJoints[0]->position();
  PointerDownWorld(bear->transform().position());
  Step();
  // The item was pressed at its origin, so adding the gap between origin and floor anchor brings
  // the floor anchor, not the origin, onto the hand.
  PointerMoveWorld(hand + (bear->transform().position() - bear->floorAnchor->position()));
  Step();
  PointerUpWorld(hand);
  Step();
  ASSERT_EQ(bear->transform().parent(), cc->handJoints[0].get());
  EXPECT_EQ(cc->charInfo.attachedItemLeftHandId, bear->itemSavedData.itemId);
  DragBy(cc, {-3, 3});
  // One second allows up to 20 units of falling, far more than the 3 the character was lifted.
  StepSeconds(1.0f);
  EXPECT_LE(FeetY(cc), kFloorY);
  EXPECT_EQ(bear->transform().parent(), cc->handJoints[0].get());
  EXPECT_NEAR(Vec3::Distance2D(bear->grabAnchor->position(), cc->handJoints[0]->position()), 0.0f, 1e-4f);
  // Compared with the character's current order, not a fixed number, since depth sorting changes
  // that order with the height of the feet.
  EXPECT_EQ(bear->sr->sortingOrder, cc->spRenderer->sortingOrder + ItemController::kHeldOrderEachFrame);
}

// ---- the neck ----------------------------------------------------------------------------------

TEST_F(CharTest, TheNeckTakesAGarmentOfItsOwnTypeWithinReach) {
  CharController* adult = Spawn(1, {0, kStandY});
  const Vec3 neck = adult->neckJoint->position();
  struct Case {
    const char* what;
    Vec3 at;
    CharType type;
    bool taken;
  };
  // The refused rows come first because a taken garment destroys the worn one, and each round
  // needs a worn garment to start with. The young garment at distance zero shows that the type
  // alone is enough to refuse.
  const Case cases[] = {
      {"a young garment on the neck", neck, CharType::Young, false},
      {"a young garment far away", neck + Vec3{5, 0, 0}, CharType::Young, false},
      {"an adult garment 1.5 away", neck + Vec3{0, 1.5f, 0}, CharType::Adult, false},
      {"an adult garment 1.49 away", neck + Vec3{0, 1.49f, 0}, CharType::Adult, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DressController* worn = adult->ds.get();
    ASSERT_NE(worn, nullptr);
    // Adult 1 starts in garment 1, so a 6 found afterwards can only come from the call.
    const int before = adult->charInfo.attachedClothes;
    Transform* joint = adult->TryAttachDress(c.at, 6, c.type);
    EXPECT_EQ(joint, c.taken ? adult->neckJoint.get() : nullptr);
    EXPECT_EQ(adult->charInfo.attachedClothes, c.taken ? 6 : before);
    Step();  // destroys take effect at the end of the frame
    EXPECT_EQ(static_cast<bool>(adult->ds), !c.taken) << "the worn garment is destroyed only when taken";
  }
}

// ---- seats -------------------------------------------------------------------------------------

class CharSeatTest : public CharTest {
 protected:
  CharSeatTest() {
    GameObject* go = Make("Chair", {3, kFloorY - 0.2f}, &room.object->transform());
    seatSr = go->AddComponent<SpriteRenderer>();
    // A fixed order for the sitter's layers to be compared with: a seated character takes the
    // order of its seat instead of one sorted by its feet.
    seatSr->sortingOrder = 61;
    seat = go->AddComponent<ChairController>();
    seat->sr = seatSr;
    seat->sitAnchor = &Make("Sit", {3, kFloorY + 0.46f}, &go->transform())->transform();
    // The event passes the seat first and the sitter second.
    events->SitOnChair.Add([this](Transform* c, Transform* s) { sat.emplace_back(c, s); });
  }
  // Holds the seat as a drag over it would (the seat search joins with the seats' work).
  void HoldSeat(CharController* cc) {
    // Sets the seat and the pose index and nothing else. The attachable flag, the body's sprite
    // and the colliders stay as they were, so a test that depends on them has to set them itself.
    cc->closestChair = seat;
    cc->pointerRepresentation = 1;
  }
  // Zero means that the two sit points meet; z is left out.
  float SitDistance(const CharController* cc) const {
    return Vec3::Distance2D(cc->sitAnchor->position(), seat->sitAnchor->position());
  }

  ChairController* seat = nullptr;
  SpriteRenderer* seatSr = nullptr;
  std::vector<std::pair<Transform*, Transform*>> sat;
};

TEST_F(CharSeatTest, ReleasedHoldingASeatSitsOnItTakesItAndTellsTheHub) {
  CharController* cc = Spawn(5, {3.1f, kStandY});
  Step();
  PointerDownWorld(Chest(cc));
  Step();
  // No frame runs between this and the release, so it is the release frame that has to seat the
  // character.
  HoldSeat(cc);
  PointerUpWorld(Chest(cc));
  Step();
  // The character was spawned 0.1 to the side of the seat, so the release has to move it until the
  // sit points meet.
  EXPECT_NEAR(SitDistance(cc), 0.0f, 1e-4f);
  EXPECT_FALSE(seat->attachable);
  ASSERT_EQ(sat.size(), 1u);
  EXPECT_EQ(sat[0], std::make_pair(&seat->transform(), &cc->transform()));
  EXPECT_EQ(cc->spRenderer->sortingOrder, 61);
  EXPECT_EQ(cc->spRendererHair->sortingOrder, 61);
  EXPECT_EQ(cc->spFace->sortingOrder, 61);
  const Vec3 seated = cc->transform().position();
  Step(10);
  EXPECT_NEAR(Vec3::Distance(cc->transform().position(), seated), 0.0f, 1e-5f) << "a seated character does not fall";
  // The seat moves (a swing): the sitter follows every frame.
  seat->transform().SetPosition(seat->transform().position() + Vec3{0.5f, 1.0f, 0});
  Step();
  EXPECT_NEAR(SitDistance(cc), 0.0f, 1e-4f);
}

TEST_F(CharSeatTest, DraggedAQuarterUnitAwayItStandsAndTheSeatIsFreeAgain) {
  CharController* cc = Spawn(5, {3, kStandY});
  Step();
  HoldSeat(cc);
  // Marked as taken by hand, so that the true checked later proves that standing up gives the seat
  // back.
  seat->attachable = false;
  Step();  // seated on it
  // Measured after the seating frame, so the moves of 0.24 and 0.26 count from the seated place.
  const Vec3 at = Chest(cc);
  PointerDownWorld(at);
  Step();
  PointerMoveWorld(at + Vec3{0.24f, 0, 0});
  Step();
  EXPECT_EQ(cc->closestChair.get(), seat) << "0.24 away: still on it";
  EXPECT_EQ(cc->pointerRepresentation, 1);
  PointerMoveWorld(at + Vec3{0.26f, 0, 0});
  Step();
  EXPECT_EQ(cc->closestChair.get(), nullptr);
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(cc->pointerRepresentation, 0);
  EXPECT_EQ(cc->spRenderer->sprite, cc->spriteRepresentation[0]);
  EXPECT_TRUE(cc->cols[0]->enabled());
  EXPECT_FALSE(cc->cols[1]->enabled());
  PointerUpWorld(at + Vec3{0.26f, 0, 0});
  Step();
  // The seat was let go before the release, so no sit event may follow.
  EXPECT_TRUE(sat.empty());
}

TEST_F(CharSeatTest, UnlinkFromChairFreesTheSeatStandsAndFalls) {
  CharController* cc = Spawn(9, {3, kStandY});
  Step();
  HoldSeat(cc);
  seat->attachable = false;
  // HoldSeat changes only the index. Without the sitting sprite and collider set here, the checks
  // for the standing ones would already hold before the call.
  cc->spRenderer->sprite = cc->spriteRepresentation[1];
  cc->cols[0]->SetEnabled(false);
  cc->cols[1]->SetEnabled(true);
  Step();
  // The sitter follows the seat up in the next frame, which gives it a height to fall from.
  seat->transform().SetPosition(seat->transform().position() + Vec3{0, 3, 0});  // up on a ride
  Step();
  // The checks down to the colliders run before any further frame, so the call itself has to free
  // the seat and switch the pose; only the fall needs frames.
  cc->UnlinkFromChair();
  EXPECT_EQ(LogCount("A"), 1);
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(cc->closestChair.get(), nullptr);
  EXPECT_EQ(cc->pointerRepresentation, 0);
  EXPECT_EQ(cc->spRenderer->sprite, cc->spriteRepresentation[0]);
  EXPECT_TRUE(cc->cols[0]->enabled());
  EXPECT_FALSE(cc->cols[1]->enabled());
  StepSeconds(1.0f);
  EXPECT_LE(FeetY(cc), kFloorY);
  // Without a seat it only stands and falls; nothing is logged.
  cc->UnlinkFromChair();
  EXPECT_EQ(LogCount("A"), 1);
}

TEST_F(CharSeatTest, MaskModesSwitchAllFourLayers) {
  CharController* cc = Spawn(13, {0, kStandY});
  cc->SetVisibleOutsideOfMask();
  EXPECT_EQ(LogCount("a1"), 1);
  // The garment is a separate object with its own renderer, so it has to be reached through ds.
  for (SpriteRenderer* sr : {cc->spRenderer.get(), cc->spRendererHair.get(), cc->spFace.get(), cc->ds->spRenderer.get()})
    EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  int announced = 0;
  // Counts only announcements that carry this character. Nothing is pressed here, so the one
  // counted comes from SetMaskInteractionNone.
  events->UnlinkFromChair.Add([&](Transform* t) { announced += t == &cc->transform(); });
  cc->SetMaskInteractionNone();
  EXPECT_EQ(announced, 1);
  for (SpriteRenderer* sr : {cc->spRenderer.get(), cc->spRendererHair.get(), cc->spFace.get(), cc->ds->spRenderer.get()})
    EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::None);
}

// ---- depth -------------------------------------------------------------------------------------

TEST_F(CharTest, StandingCharactersAreDepthSortedByTheirFeetWithHairAndFaceAlong) {
  // Feet at -4.5 are lower on the screen than feet at -3.1, so this character is the nearer one
  // and needs the higher order.
  CharController* front = Spawn(0, {-3, -4.5f});
  CharController* back = Spawn(1, {3, -3.1f});
  Step();
  int expected = 0;
  // The expected order is worked out from the floor anchor, not the origin, and is used only if
  // the function returns true.
  ASSERT_TRUE(DepthSortOrder(front->floorAnchor->position(), expected));
  EXPECT_EQ(front->spRenderer->sortingOrder, expected);
  EXPECT_GT(front->spRenderer->sortingOrder, back->spRenderer->sortingOrder);
  EXPECT_EQ(front->spRendererHair->sortingOrder, expected);
  EXPECT_EQ(front->spFace->sortingOrder, expected);
}

// ---- looks -------------------------------------------------------------------------------------

TEST_F(CharTest, SavingCharacter3StoresItsLooksAndCopiesThemIntoTheHudsRecord) {
  CharController* cc = Spawn(3, {0, kStandY});
  // Changed on the character only: the HUD's record 3 still has hair, garment and face 3 until the
  // save copies the new numbers over.
  cc->charInfo.hairId = 10;
  cc->charInfo.attachedClothes = 7;
  cc->charInfo.faceType = 2;
  cc->SaveCharacterToPP();
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "10#7#2");
  EXPECT_EQ(CharacterLooks::Of(hud->chararacters[3]), (CharacterLooks{10, 7, 2}));
  EXPECT_EQ(hud->chararacters[3].bodyType, 3) << "only the looks are copied";
}

}  // namespace
}  // namespace casita::test
