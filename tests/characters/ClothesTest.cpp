// Clothes: the wardrobe's two garments (made when enabled, refilled when one is taken, stepped
// together by the arrows, wrapping), and a loose garment pressed, dragged and let go: worn by the
// first character of its own age within reach (neck, pose, order, stored looks, the old garment
// gone) or destroyed anywhere else.
#include <gtest/gtest.h>

#include "characters/CharacterLooks.h"
#include "characters/CharacterFixture.h"
#include "characters/WardrobeClothesController.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::test {
namespace {

// Where a finger presses a garment: on the chest, a little below the neck (the garment's pivot).
constexpr Vec3 kChestBelowNeck{0, -0.4f, 0};

class ClothesTest : public CharacterWorld {
 protected:
  ClothesTest() {
    GameObject* go = Make("Wardrobe", {6, kFloorY}, &room.object->transform());
    go->SetActive(false);
    adultZone = &Make("AdultZone", {5.3f, 0.54f}, &go->transform())->transform();
    childZone = &Make("ChildZone", {7.14f, 0.54f}, &go->transform())->transform();
    wardrobe = go->AddComponent<WardrobeClothesController>();
    wardrobe->clothsPf = garmentPf;
    wardrobe->adultZone = adultZone;
    wardrobe->childZone = childZone;
    go->SetActive(true);
    Step();
  }

  // The live garments lying in a zone (one not being destroyed).
  static std::vector<DressController*> In(const Transform* zone) {
    std::vector<DressController*> out;
    for (Transform* t : zone->children())
      if (!t->gameObject().IsPendingDestroy() && t->gameObject().activeSelf())
        if (auto* d = t->gameObject().GetComponent<DressController>()) out.push_back(d);
    return out;
  }
  static DressController* Only(const Transform* zone) {
    const auto garments = In(zone);
    return garments.size() == 1 ? garments[0] : nullptr;
  }

  // Presses `garment` on its chest, drags it so that its grab point comes to `to`, and lets go
  // there (a click); one frame each.
  void Drop(DressController* garment, Vec3 to) {
    const Vec3 at = garment->grabAnchor->position() + kChestBelowNeck;
    PointerDownWorld(at);
    Step();
    PointerMoveWorld(to + kChestBelowNeck);
    Step();
    PointerUpWorld(to + kChestBelowNeck);
    Step();
  }

  WardrobeClothesController* wardrobe = nullptr;
  Transform* adultZone = nullptr;
  Transform* childZone = nullptr;
};

// ---- the wardrobe ------------------------------------------------------------------------------

TEST_F(ClothesTest, EnabledItHangsTheFirstGarmentOfEachAgeOnItsSide) {
  struct Side {
    const char* what;
    Transform* zone;
    CharType type;
    const char* standing;
    const char* sitting;
  };
  const Side sides[] = {
      {"adults", adultZone, CharType::Adult, "AdultClothes/ROPA_ADULTO_0", "AdultClothes/ROPA_ADULTO_0_SENTADA"},
      {"young", childZone, CharType::Young, "YoungClothes/ROPA_NINO_0", "YoungClothes/ROPA_NINO_0_SENTADO"},
  };
  for (const Side& s : sides) {
    SCOPED_TRACE(s.what);
    DressController* d = Only(s.zone);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dressID, 0);
    EXPECT_EQ(d->characterType, s.type);
    EXPECT_TRUE(d->isInWardobe);
    EXPECT_EQ(d->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(d->spRenderer->sprite, Resources::LoadSprite(s.standing));
    EXPECT_EQ(d->spriteDressRepresentation[1], Resources::LoadSprite(s.sitting));
    EXPECT_TRUE(d->col && d->col->enabled()) << "a garment in the wardrobe can be pressed";
  }
  EXPECT_EQ(wardrobe->adultCloths.get(), &Only(adultZone)->gameObject());
  EXPECT_EQ(wardrobe->childCloths.get(), &Only(childZone)->gameObject());
}

TEST_F(ClothesTest, TheArrowsStepBothSidesTogetherAndWrapAtBothEnds) {
  // Two arrows as the bedroom has them; the sides count differently here to show each wraps on
  // its own count.
  wardrobe->numAdultCloths = 8;
  wardrobe->numYoungCloths = 3;
  auto* next = Add<WardobeButton>(Make("Next"), [&](WardobeButton& b) { b.wardobe = wardrobe; b.isNext = true; });
  auto* prev = Add<WardobeButton>(Make("Prev"), [&](WardobeButton& b) { b.wardobe = wardrobe; b.isNext = false; });
  struct Case {
    WardobeButton* arrow;
    int adult, young;
  };
  const Case steps[] = {
      {prev, 7, 2},  // backwards from 0 wraps to the last of each side
      {next, 0, 0},  // and forwards from the last back to 0
      {next, 1, 1}, {next, 2, 2}, {next, 3, 0}, {next, 4, 1}, {next, 5, 2}, {next, 6, 0}, {next, 7, 1},
      {next, 0, 2}, {prev, 7, 1},
  };
  int i = 0;
  for (const Case& c : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    c.arrow->OnClick();
    EXPECT_EQ(wardrobe->pointerAdult, c.adult);
    EXPECT_EQ(wardrobe->pointerYoung, c.young);
    Step();
    DressController* a = Only(adultZone);
    DressController* y = Only(childZone);
    ASSERT_NE(a, nullptr) << "exactly one adult garment after the step";
    ASSERT_NE(y, nullptr) << "exactly one young garment after the step";
    EXPECT_EQ(a->dressID, c.adult);
    EXPECT_EQ(y->dressID, c.young);
    EXPECT_EQ(a->spRenderer->sprite, Resources::LoadSprite("AdultClothes/ROPA_ADULTO_" + std::to_string(c.adult)));
    EXPECT_EQ(y->spRenderer->sprite, Resources::LoadSprite("YoungClothes/ROPA_NINO_" + std::to_string(c.young)));
    EXPECT_EQ(wardrobe->adultCloths.get(), &a->gameObject());
  }
}

TEST_F(ClothesTest, AGarmentTakenOutIsReplacedAtOnceByTheSameNumberAndOnlyThatSide) {
  wardrobe->MoveNext();
  wardrobe->MoveNext();  // garments 2
  Step();
  DressController* youngBefore = Only(childZone);
  DressController* taken = Only(adultZone);
  ASSERT_TRUE(taken && youngBefore);
  PointerDownWorld(taken->grabAnchor->position() + kChestBelowNeck);
  Step();
  // In the frame of the press: the taken garment is in the room's items, a fresh one hangs.
  EXPECT_EQ(taken->transform().parent(), room.items);
  EXPECT_TRUE(taken->moving);
  DressController* fresh = Only(adultZone);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, taken);
  EXPECT_EQ(fresh->dressID, 2);
  EXPECT_EQ(fresh->characterType, CharType::Adult);
  EXPECT_EQ(Only(childZone), youngBefore) << "the side that still holds its garment is left alone";
  EXPECT_EQ(wardrobe->adultCloths.get(), &fresh->gameObject());
  // The arrows replace what hangs, never a garment taken out.
  wardrobe->MoveNext();
  Step();
  EXPECT_FALSE(taken->gameObject().IsPendingDestroy());
  EXPECT_EQ(taken->transform().parent(), room.items);
  PointerUpWorld(taken->grabAnchor->position() + kChestBelowNeck);
  Step();
}

TEST_F(ClothesTest, LeavingTheRoomAndComingBackAddsNoSecondGarment) {
  DressController* adult = Only(adultZone);
  DressController* young = Only(childZone);
  for (int i = 0; i < 3; ++i) {
    room.object->SetActive(false);
    Step();
    room.object->SetActive(true);
    Step();
  }
  EXPECT_EQ(In(adultZone).size(), 1u);
  EXPECT_EQ(In(childZone).size(), 1u);
  EXPECT_EQ(Only(adultZone), adult);
  EXPECT_EQ(Only(childZone), young);
  // While the room is away, a garment taken elsewhere does not make the hidden wardrobe refill.
  room.object->SetActive(false);
  adult->transform().SetParent(kitchen.items, true);
  events->CreateClothInWardobe.Raise();
  EXPECT_EQ(In(adultZone).size(), 0u);
  room.object->SetActive(true);
  EXPECT_EQ(In(adultZone).size(), 1u) << "enabled again, it fills the empty side";
}

// ---- a loose garment ---------------------------------------------------------------------------

TEST_F(ClothesTest, AnAdultGarmentOnAnAdultIsWornStoredAndTheOldOneIsGone) {
  CharController* cc = Spawn(3, {-2, kStandY});  // record 3: hair 3, garment 3, face 3
  Step();
  Ref<DressController> old = cc->ds;
  ASSERT_TRUE(old);
  wardrobe->MoveNext();
  wardrobe->MoveNext();
  wardrobe->MoveNext();
  wardrobe->MoveNext();
  wardrobe->MoveNext();  // adult garment 5
  Step();
  DressController* g = Only(adultZone);
  ASSERT_NE(g, nullptr);
  Drop(g, cc->neckJoint->position() + Vec3{0.3f, -0.2f, 0});
  EXPECT_TRUE(Log::Contains("a"));
  EXPECT_EQ(cc->ds.get(), g);
  EXPECT_EQ(g->transform().parent(), cc->neckJoint.get());
  EXPECT_EQ(g->attachedTo.get(), cc->neckJoint.get());
  EXPECT_EQ(g->lastCollidedChar.get(), cc);
  EXPECT_FALSE(g->moving);
  EXPECT_FALSE(old) << "the old garment is destroyed";
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "3#5#3");
  EXPECT_EQ(hud->chararacters[3].attachedClothes, 5);
  // From the next frame it is drawn with the body, in place on the neck, in the body's pose.
  Step();
  EXPECT_EQ(g->transform().localPosition(), (Vec3{0, 0, DressController::kWornLocalZ}));
  EXPECT_EQ(g->spRenderer->sortingOrder, cc->spRenderer->sortingOrder);
  EXPECT_FALSE(g->col->enabled()) << "a worn garment cannot be picked up";
  cc->pointerRepresentation = CharController::kSittingPose;
  Step();
  EXPECT_EQ(g->spRenderer->sprite, Resources::LoadSprite("AdultClothes/ROPA_ADULTO_5_SENTADA"));
  // Only one garment is on the character.
  int worn = 0;
  for (Transform* t : cc->neckJoint->children())
    if (t->gameObject().GetComponent<DressController>()) ++worn;
  EXPECT_EQ(worn, 1);
}

TEST_F(ClothesTest, AYoungGarmentOnASeatedYoungCharacterShowsTheSittingPictureAndIsStored) {
  CharController* kid = Spawn(14, {-2, kStandY});  // record 14: hair 3, garment 6, face 4
  kid->pointerRepresentation = CharController::kSittingPose;
  Step();
  wardrobe->MovePrev();  // young garment 7
  Step();
  Drop(Only(childZone), kid->neckJoint->position());
  ASSERT_TRUE(kid->ds);
  EXPECT_EQ(kid->ds->dressID, 7);
  EXPECT_EQ(kid->ds->transform().parent(), kid->neckJoint.get());
  EXPECT_EQ(kid->ds->spRenderer->sprite, Resources::LoadSprite("YoungClothes/ROPA_NINO_7_SENTADO"));
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP14"), "3#7#4");
  EXPECT_EQ(CharacterLooks::Of(hud->chararacters[14]), (CharacterLooks{3, 7, 4}));
}

TEST_F(ClothesTest, AGarmentOfTheOtherAgeOrFarFromAnyNeckVanishesAndNobodyChanges) {
  struct Case {
    const char* what;
    bool young;   // take the young garment (else the adult one)
    int wearer;   // character under the drop
    Vec3 by;      // from that character's neck
  };
  const Case cases[] = {
      {"a young garment exactly on an adult's neck", true, 1, {0, 0, 0}},
      {"an adult garment exactly on a young neck", false, 13, {0, 0, 0}},
      {"an adult garment 1.6 from an adult's neck", false, 1, {1.6f, 0, 0}},
      {"an adult garment far from everybody", false, 1, {-6, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    CharController* cc = Spawn(c.wearer, {-3, kStandY});
    Step();
    DressController* old = cc->ds.get();
    const int clothes = cc->charInfo.attachedClothes;
    DressController* g = Only(c.young ? childZone : adultZone);
    ASSERT_NE(g, nullptr);
    Ref<DressController> dropped = g;
    Drop(g, cc->neckJoint->position() + c.by);
    EXPECT_TRUE(Log::Contains("UWU"));
    EXPECT_FALSE(dropped) << "the garment is gone";
    EXPECT_EQ(cc->ds.get(), old) << "the character keeps its clothes";
    EXPECT_EQ(cc->charInfo.attachedClothes, clothes);
    EXPECT_EQ(old->transform().parent(), cc->neckJoint.get());
    EXPECT_FALSE(PlayerPrefs::HasKey(CharacterLooks::Key(c.wearer))) << "nothing stored";
    EXPECT_EQ(In(c.young ? childZone : adultZone).size(), 1u) << "the wardrobe refilled its side";
    Destroy(&cc->gameObject());
    Step();
  }
}

TEST_F(ClothesTest, TwoCharactersWithinReachTheEarlierInTheZoneWearsIt) {
  CharController* first = Spawn(7, {-2.4f, kStandY});
  CharController* second = Spawn(2, {-1.6f, kStandY});
  Step();
  // Half way between the two necks: both within reach.
  const Vec3 mid = (first->neckJoint->position() + second->neckJoint->position()) * 0.5f;
  Drop(Only(adultZone), mid);
  EXPECT_EQ(first->ds->characterType, CharType::Adult);
  EXPECT_TRUE(first->ds->isInWardobe) << "the first character of the zone took the wardrobe's garment";
  EXPECT_FALSE(second->ds->isInWardobe);
  // Swapped in the zone, the other one takes the next.
  first->transform().SetSiblingIndex(1);
  Drop(Only(adultZone), mid);
  EXPECT_TRUE(second->ds->isInWardobe);
}

TEST_F(ClothesTest, LetGoAwayFromItselfItStaysLooseAndCanBePressedAgain) {
  CharController* cc = Spawn(4, {-3, kStandY});
  Step();
  DressController* g = Only(adultZone);
  const Vec3 at = g->grabAnchor->position() + kChestBelowNeck;
  PointerDownWorld(at);
  Step();
  const Vec3 there{0, 2, 0};
  PointerMoveWorld(there + kChestBelowNeck);
  Step();
  // The finger jumps off the garment before it comes up: no click, no drop.
  PointerUpWorld(there + Vec3{5, 3, 0});
  Step();
  ASSERT_TRUE(Ref<DressController>(g));
  EXPECT_EQ(g->transform().parent(), room.items);
  EXPECT_NEAR(Vec3::Distance2D(g->grabAnchor->position(), there), 0.0f, 1e-4f);
  EXPECT_FALSE(Log::Contains("UWU"));
  Step();
  EXPECT_TRUE(g->col->enabled());
  // Pressed again (no longer a wardrobe garment's first press: no second refill) and worn.
  Drop(g, cc->neckJoint->position());
  EXPECT_EQ(cc->ds.get(), g);
  EXPECT_EQ(In(adultZone).size(), 1u);
}

}  // namespace
}  // namespace casita::test
