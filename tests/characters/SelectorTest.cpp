// The character selector: filling the slots from a group (record order, the room's characters
// left out, the panel brought into view), pressing a group again, a group larger than the
// panel, the group buttons, and what a character waiting in a slot holds when it is replaced.
#include <gtest/gtest.h>

#include "characters/CharTypeMenuButton.h"
#include "characters/CharacterFixture.h"

namespace casita::test {
namespace {

// Drives the selector through SelectChar, Respawn and a group button, then reads the outcome back
// from the slots. SlotIds flattens the panel into one list of character ids, so a single
// comparison checks membership, order and gaps together. Time matters: a refill puts new
// characters in the slots at once, while the replaced ones last until the frame ends, so tests
// that look at destruction call Step first.
class SelectorTest : public CharacterWorld {
 protected:
  // The list has kSlots entries whatever the fill, with -1 for an empty slot, so expected lists
  // must spell out the trailing -1s.
  std::vector<int> SlotIds() const {
    std::vector<int> ids;
    for (int i = 0; i < kSlots; ++i) ids.push_back(InSlot(i) ? InSlot(i)->charInfo.charId : -1);
    return ids;
  }
};

TEST_F(SelectorTest, FillsTheSlotsInRecordOrderWithoutGapsAndOpensThePanel) {
  // The ids are passed out of order on purpose: getting 19, 21, 23 back shows that the argument
  // order is not what counts.
  hud->SelectChar(CharType::Young, {23, 19, 21});
  EXPECT_EQ(SlotIds(), (std::vector<int>{19, 21, 23, -1, -1, -1}));
  EXPECT_TRUE(hud->cameraStatus);
  EXPECT_TRUE(selectorAnim->GetBool("open"));
  CharController* first = InSlot(0);
  EXPECT_EQ(first->gameObject().name, "Character19");
  EXPECT_EQ(first->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(first->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(first->spRenderer->sprite, Resources::LoadSprite("YoungChars/NINO_19"));
  // Hair repeats every 11 ids: 19 % 11 is 8, so character 19 wears PELO_8_NINO.
  EXPECT_EQ(first->spRendererHair->sprite, Resources::LoadSprite("YoungHair/PELO_" + std::to_string(19 % 11) + "_NINO"));
  EXPECT_EQ(first->ds->dressID, hud->chararacters[19].attachedClothes);
  // Ids of the other type are not this group's.
  hud->SelectChar(CharType::Adult, {19, 2});
  // 19 is a Young id, so only 2 remains. It takes slot 0, and the three characters from the first
  // call are gone.
  EXPECT_EQ(SlotIds(), (std::vector<int>{2, -1, -1, -1, -1, -1}));
}

TEST_F(SelectorTest, TheSameGroupTwiceRebuildsTheSameSlotsAndDestroysTheFirstOnes) {
  hud->SelectChar(CharType::Adult, {6, 7, 8, 9, 10, 11});
  Step();
  // Ref turns false once its object is destroyed, which a raw pointer could not show. The old
  // characters are still alive at the pointer comparison below, so a new one cannot share an old
  // address.
  std::vector<Ref<CharController>> first;
  for (int i = 0; i < kSlots; ++i) first.emplace_back(InSlot(i));
  hud->SelectChar(CharType::Adult, {6, 7, 8, 9, 10, 11});
  EXPECT_EQ(SlotIds(), (std::vector<int>{6, 7, 8, 9, 10, 11})) << "filled again in the same frame";
  for (int i = 0; i < kSlots; ++i) EXPECT_NE(InSlot(i), first[i].get());
  Step();
  for (const auto& old : first) EXPECT_FALSE(old) << "destroyed at the end of the frame";
  EXPECT_EQ(SlotIds(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  // Counting over the whole world also catches a character that left its slot but was never
  // destroyed.
  EXPECT_EQ(static_cast<int>(world->FindObjectsOfType<CharController>().size()), kSlots);
  EXPECT_EQ(static_cast<int>(world->FindObjectsOfType<DressController>().size()), kSlots) << "garments go with them";
}

TEST_F(SelectorTest, CharactersInTheRoomShownNowAreLeftOutThoseInOtherRoomsAreNot) {
  Spawn(18, {-4, kStandY});
  Spawn(20, {4, kStandY});
  // 19 goes under the kitchen's characters, so it is still offered, while 18 and 20 in the shown
  // room are skipped.
  Spawn(19, {0, kStandY}, kitchen.characters);
  hud->SelectChar(CharType::Young, {18, 19, 20, 21, 22, 23});
  EXPECT_EQ(SlotIds(), (std::vector<int>{19, 21, 22, 23, -1, -1}));
}

TEST_F(SelectorTest, AGroupAllInTheRoomLeavesEverySlotEmptyAndStillOpensThePanel) {
  // Ids 12 to 17 stand two units apart, from x = -6 to x = 4.
  for (int id = 12; id <= 17; ++id) Spawn(id, {-6.0f + 2.0f * (id - 12), kStandY});
  hud->SelectChar(CharType::Adult, {0, 1});  // something waiting in the slots first
  hud->SelectChar(CharType::Young, {12, 13, 14, 15, 16, 17});
  EXPECT_EQ(SlotIds(), std::vector<int>(kSlots, -1));
  EXPECT_TRUE(hud->cameraStatus);
  EXPECT_TRUE(selectorAnim->GetBool("open"));
}

TEST_F(SelectorTest, AGroupLargerThanThePanelFillsEverySlotAndSaysSo) {
  hud->SelectChar(CharType::Adult, {0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(SlotIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Two ids, 6 and 7, are left over, yet the message is logged once per call.
  EXPECT_EQ(LogCount("characters: the group is larger than the selector's slots; the rest wait"), 1);
}

TEST_F(SelectorTest, AnItemHeldByACharacterWaitingInASlotGoesBackToItsPlaceWhenTheSlotIsRefilled) {
  hud->SelectChar(CharType::Young, {18});
  Step();
  CharController* waiting = InSlot(0);
  ItemController* bear = MakeItem("Bear", {6, kStandY + 0.5f}, room.items, true);
  // The saved zone and point decide where the bear must return: zone 0 corresponds to room.items,
  // checked below.
  bear->itemSavedData.intitialZonaId = 0;
  bear->itemSavedData.initialSavePoint = {6, kStandY + 0.5f, 0};
  Step();
  // Sets up the held state by hand: parent, attachedTo and lastCollidedChar all refer to the
  // waiting character.
  bear->transform().SetParent(waiting->handJoints[0].get(), true);
  bear->attachedTo = waiting->handJoints[0];
  bear->lastCollidedChar = waiting;
  hud->SelectChar(CharType::Young, {19});
  Step();
  ASSERT_TRUE(Ref<ItemController>(bear)) << "the bear is not destroyed with the character";
  EXPECT_EQ(bear->transform().parent(), room.items);
  EXPECT_EQ(bear->transform().localPosition(), (Vec3{6, kStandY + 0.5f, 0}));
  EXPECT_FALSE(bear->lastCollidedChar);
}

TEST_F(SelectorTest, AGroupButtonFillsThePanelWithItsGroup) {
  GameObject* go = Make("Girls");
  auto* button = Add<CharTypeMenuButton>(go, [](CharTypeMenuButton& b) {
    b.charType = CharType::Young;
    b.charId = {18, 19, 20, 21, 22, 23};
  });
  button->OpenCharTypes();
  EXPECT_EQ(SlotIds(), (std::vector<int>{18, 19, 20, 21, 22, 23}));
}

TEST_F(SelectorTest, RespawnTakesTheFirstEmptySlotAndNothingWhenAllAreTaken) {
  hud->SelectChar(CharType::Adult, {0, 1, 2, 3, 4, 5});
  Step();
  CharController* out = Spawn(6, {0, kStandY});
  // Immediate destruction frees slot 3 without a Step, leaving it the only gap for Respawn to
  // find.
  world->DestroyImmediate(&InSlot(3)->gameObject());
  hud->Respawn(&out->transform());
  EXPECT_EQ(out->transform().parent(), Slot(3));
  EXPECT_EQ(out->transform().localPosition(), (Vec3{0, 0, 0}));
  // Slot 3 now holds 6, so the panel is full again and 7 must keep both its parent and its
  // position.
  CharController* another = Spawn(7, {2, kStandY});
  const Vec3 before = another->transform().position();
  hud->Respawn(&another->transform());
  EXPECT_EQ(another->transform().parent(), room.characters);
  EXPECT_EQ(another->transform().position(), before);
}

}  // namespace
}  // namespace casita::test
