// The food's drop order: dishes, pans, containers, cookers, open ovens, pans on hobs, the same
// kinds stored in drawers, then the ordinary drop; the one-reference rule; seating, drawing
// order, the mask setting of containers and what the record says afterwards.
#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "household/KitchenFixture.h"

namespace casita::test {
namespace {

class FoodDropTest : public KitchenWorld {
 protected:
  // Which references are set, as letters: d(ish) c(ooker) o(ven) p(an) b(ox).
  static std::string Refs(const FoodController& f) {
    std::string s;
    if (f.dishController) s += 'd';
    if (f.cookerController) s += 'c';
    if (f.ovenController) s += 'o';
    if (f.cookToolController) s += 'p';
    if (f.foodContainer) s += 'b';
    return s;
  }
  void ExpectSeatedOn(const FoodController* food, const Transform* parent, Vec3 at) {
    EXPECT_EQ(food->transform().parent(), parent);
    EXPECT_EQ(food->attachedTo.get(), parent);
    EXPECT_NEAR(Anchor(food).x, at.x, 1e-4f);
    EXPECT_NEAR(Anchor(food).y, at.y, 1e-4f);
    EXPECT_NEAR(Anchor(food).z, at.z, 1e-4f);
  }
};

// ---- the snap test --------------------------------------------------------------------------------

struct ReachCase {
  const char* name;
  float distance;     // from the dish's snap point, along x
  Vec2 colliderSize;  // of the dish, centred on the snap point
  bool taken;
};

class DishReachTest : public FoodDropTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DishReachTest, WithinReachOrInsideTheColliderIsTaken) {
  const ReachCase& c = GetParam();
  const Vec3 snap{2.0f, -4.0f, 0.0f};  // below the floor line: a refused food stays put
  DishController* dish = MakeDish("Plate", snap, nullptr, c.colliderSize);
  FoodController* food = MakeFood("Apple", {-3, -4});
  Step();
  const Vec3 at = snap + Vec3{c.distance, 0, 0};
  Drop(food, at);
  if (c.taken) {
    EXPECT_EQ(Refs(*food), "d");
    EXPECT_EQ(food->dishController.get(), dish);
    ExpectSeatedOn(food, dish->snapPoint.get(), snap);
  } else {
    EXPECT_EQ(Refs(*food), "");
    EXPECT_FALSE(food->attachedTo);
    EXPECT_EQ(food->transform().parent(), kitchen.items);
    EXPECT_NEAR(Anchor(food).x, at.x, 1e-5f) << "a refused food stays where it was let go";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reach, DishReachTest,
    ::testing::Values(ReachCase{"AtReachNoCover", 0.25f, {0.2f, 0.2f}, true},
                      ReachCase{"AtReachCovered", 0.25f, {1.0f, 1.0f}, true},
                      ReachCase{"JustOutsideCovered", 0.26f, {1.0f, 1.0f}, true},
                      ReachCase{"JustOutsideNoCover", 0.26f, {0.2f, 0.2f}, false},
                      ReachCase{"FarNoCover", 2.0f, {0.2f, 0.2f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dishes -------------------------------------------------------------------------------------

TEST_F(FoodDropTest, ADishTakesASecondFoodOnTheSameSnapAndCarriesBoth) {
  DishController* dish = MakeDish("Plate", {1, -4});
  FoodController* apple = MakeFood("Apple", {-3, -4});
  FoodController* bread = MakeFood("Bread", {-5, -4});
  Step();
  Drop(apple, {1.1f, -4.1f});
  Drop(bread, {0.9f, -3.9f});
  ExpectSeatedOn(apple, dish->snapPoint.get(), {1, -4, 0});
  ExpectSeatedOn(bread, dish->snapPoint.get(), {1, -4, 0});
  Step();
  EXPECT_EQ(apple->sr->sortingOrder, dish->sr->sortingOrder + 1);
  EXPECT_EQ(bread->sr->sortingOrder, dish->sr->sortingOrder + 1);
  // Carried to the table: both foods go along and stay on the dish.
  Drop(dish, {4, -3.5f});
  Step();
  EXPECT_NEAR(Anchor(apple).x, 4.0f, 1e-4f);
  EXPECT_NEAR(Anchor(bread).x, 4.0f, 1e-4f);
  EXPECT_EQ(Refs(*apple), "d");
  EXPECT_EQ(apple->sr->sortingOrder, dish->sr->sortingOrder + 1);
}

TEST_F(FoodDropTest, SeatingPlaysNoSoundAndPressingFreesEveryReference) {
  MakeDish("Plate", {1, -4});
  FoodController* apple = MakeFood("Apple", {-3, -4});
  Step();
  apple->OnPress();
  const int effects = LogCount("AAA");
  apple->transform().SetPosition({1, -4 + kFoot});
  apple->OnRelease();
  EXPECT_EQ(LogCount("AAA"), effects) << "a seating has no sound of its own";
  ASSERT_EQ(Refs(*apple), "d");
  apple->OnPress();
  EXPECT_EQ(Refs(*apple), "");
  EXPECT_EQ(apple->transform().parent(), kitchen.items);
}

// ---- the order between kinds ---------------------------------------------------------------------

TEST_F(FoodDropTest, DishInTheRoomBeatsAContainerInADrawer) {
  ItemHolderController* drawer = MakeHolder("Drawer", {0, -5, 2, 2}, true, kitchen);
  FoodContainer* box = MakeContainer("LunchBox", {1, -4}, {{1, -4}}, drawer->zonaItems.get(), {2, 2});
  DishController* dish = MakeDish("Plate", {1.1f, -4}, nullptr, {2, 2});
  FoodController* food = MakeFood("Cheese", {-3, -4});
  Step();
  Drop(food, {1, -4});
  EXPECT_EQ(food->dishController.get(), dish);
  EXPECT_EQ(Refs(*food), "d");
  EXPECT_EQ(box->snapPointsList->children().front()->childCount(), 0);
}

TEST_F(FoodDropTest, TheFirstKindInTheOrderWinsWhateverTheDistance) {
  // A container right on the point and a dish whose collider only just covers it: the dish
  // comes first in the order, there is no comparison of distances.
  FoodContainer* box = MakeContainer("LunchBox", {1, -4}, {{1, -4}});
  DishController* dish = MakeDish("Plate", {2.4f, -4}, nullptr, {3, 1});
  FoodController* food = MakeFood("Egg", {-3, -4});
  Step();
  Drop(food, {1, -4});
  EXPECT_EQ(food->dishController.get(), dish);
  EXPECT_EQ(box->snapPointsList->children().front()->childCount(), 0);
  // Without the dish the container takes it; a pan in the room would come before it.
  CookToolController* pan = MakePan("Pan", {1, -4.2f});
  Drop(dish, {-6, -4});
  Step();
  Drop(food, {1, -4});
  EXPECT_EQ(food->cookToolController.get(), pan);
  EXPECT_EQ(Refs(*food), "p");
}

TEST_F(FoodDropTest, NothingTakesItThenTheOrdinaryDropDecidesWithNoReferenceLeft) {
  // Every kind of target refuses: an oven that is closed, a container that is full, a dish out
  // of reach, a pan out of reach; a character's hand takes the food.
  MakeDish("Plate", {-5, -4}, nullptr, {0.2f, 0.2f});
  MakePan("Pan", {5, -4});
  FoodContainer* box = MakeContainer("Box", {-2, -4}, {{-2, -4}}, nullptr, {0.2f, 0.2f});
  FoodController* filler = MakeFood("Filler", {-6, -4});
  MakeOven({0, -1}, /*open=*/false);
  CharController* mum = MakeCharacter("Mum", {3, -2}, {3.0f, -2.0f}, kitchen);
  FoodController* food = MakeFood("Banana", {-3, -4});
  Step();
  Drop(filler, {-2, -4});
  ASSERT_EQ(filler->foodContainer.get(), box);
  food->OnPress();
  // The food's origin (not its anchor) is what a hand tests.
  food->transform().SetPosition({3.0f, -2.0f});
  food->OnRelease();
  EXPECT_EQ(Refs(*food), "");
  EXPECT_EQ(food->lastCollidedChar.get(), mum);
  EXPECT_EQ(food->transform().parent(), mum->handJoints.front().get());
}

// ---- containers -----------------------------------------------------------------------------------

class ContainerTest : public FoodDropTest {
 protected:
  // A lunch box with slots A, B, C left to right; its collider spans 1.6 x 0.3 around (0, -4).
  ContainerTest() {
    box = MakeContainer("LunchBox", {0, -4}, {{-0.7f, -4}, {0, -4}, {0.7f, -4}}, nullptr, {1.6f, 0.3f});
  }
  Transform* Slot(int i) const { return box->snapPointsList->children()[i]; }
  FoodContainer* box = nullptr;
};

TEST_F(ContainerTest, InsideTheColliderTheFirstFreeSlotInOrderWinsEvenIfAnotherIsCloser) {
  FoodController* a = MakeFood("Apple", {-4, -4});
  FoodController* b = MakeFood("Pear", {-5, -4});
  Step();
  Drop(a, {-0.7f, -4});
  ASSERT_EQ(a->transform().parent(), Slot(0));
  Drop(b, {0.65f, -4.05f});  // inside the collider, right by C
  ExpectSeatedOn(b, Slot(1), {0, -4, 0});
  EXPECT_EQ(Refs(*b), "b");
  Step();
  EXPECT_EQ(b->sr->sortingOrder, box->sr->sortingOrder);
}

TEST_F(ContainerTest, OutsideTheColliderOnlyASlotWithinReachTakesIt) {
  FoodController* a = MakeFood("Apple", {-4, -4});
  FoodController* c = MakeFood("Plum", {-5, -4});
  Step();
  Drop(a, {-0.7f, -4});
  ASSERT_EQ(a->transform().parent(), Slot(0));
  const Collider2D* col = box->GetComponent<Collider2D>();
  const Vec3 tooFar{0.7f, -4.3f};     // 0.30 below C, outside the collider
  const Vec3 withinReach{0.7f, -4.22f};  // 0.22 below C, outside the collider
  ASSERT_FALSE(col->OverlapPoint(tooFar.xy()));
  ASSERT_FALSE(col->OverlapPoint(withinReach.xy()));
  Drop(c, tooFar);
  EXPECT_EQ(Refs(*c), "");
  EXPECT_EQ(c->transform().parent(), kitchen.items);
  Drop(c, withinReach);
  ExpectSeatedOn(c, Slot(2), {0.7f, -4, 0});
  EXPECT_EQ(Slot(1)->childCount(), 0) << "B is free but out of reach";
}

TEST_F(ContainerTest, AFullContainerRefusesAndTheSearchGoesOn) {
  std::vector<FoodController*> foods;
  for (int i = 0; i < 3; ++i) foods.push_back(MakeFood("Food" + std::to_string(i), {-4.0f - i, -4}));
  FoodController* extra = MakeFood("Extra", {-7, -4});
  ItemHolderController* cupboard = MakeHolder("Cupboard", {3, -5, 2, 2}, false, kitchen);
  DishController* stored = MakeDish("StoredPlate", {0.2f, -4.1f}, cupboard->zonaItems.get(), {0.2f, 0.2f});
  Step();
  for (FoodController* f : foods) Drop(f, {0, -4});
  EXPECT_EQ(foods[0]->transform().parent(), Slot(0));
  EXPECT_EQ(foods[1]->transform().parent(), Slot(1));
  EXPECT_EQ(foods[2]->transform().parent(), Slot(2));
  Drop(extra, {0.1f, -4.0f});
  EXPECT_EQ(extra->dishController.get(), stored) << "the stored dish comes after the full container";
  // Taking the middle food out frees its slot.
  Drop(foods[1], {-5, -4});
  Drop(extra, {0.6f, -4.0f});
  EXPECT_EQ(extra->transform().parent(), Slot(1));
}

TEST_F(ContainerTest, AFoodOnceInAContainerKeepsDrawingOutsideMasks) {
  FoodController* a = MakeFood("Apple", {-4, -4});
  Step();
  ASSERT_EQ(a->sr->maskInteraction, SpriteMaskInteraction::None);
  Drop(a, {0, -4});
  EXPECT_EQ(a->sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  Drop(a, {-4, -4});
  EXPECT_EQ(Refs(*a), "");
  EXPECT_EQ(a->sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
}

// ---- drawers and shelves -----------------------------------------------------------------------------

TEST_F(FoodDropTest, ADishInAClosedDrawerTakesTheFoodAndHidesItWithTheContent) {
  ItemHolderController* drawer = MakeHolder("Drawer", {-1, -5, 2, 2}, false, kitchen, 20);
  DishController* stored = MakeDish("StoredPlate", {0, -4}, drawer->zonaItems.get(), {0.2f, 0.2f});
  drawer->itemHolderId = 4;
  FoodController* food = MakeFood("Sausage", {-4, -4});
  Step();
  // A closed drawer shows none of its content.
  drawer->zonaItems->gameObject().SetActive(false);
  const int before = LogCount("entra en 2");
  Drop(food, {0.2f, -4.1f});
  EXPECT_EQ(LogCount("entra en 2"), before + 1);
  EXPECT_EQ(food->dishController.get(), stored);
  EXPECT_EQ(food->transform().parent(), stored->snapPoint.get());
  EXPECT_FALSE(food->gameObject().activeInHierarchy()) << "hidden with the drawer's content";
  // The record names the drawer, with the place inside its item zone.
  const auto fields = Fields(*food);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], "4");
  drawer->zonaItems->gameObject().SetActive(true);
  EXPECT_TRUE(food->gameObject().activeInHierarchy());
}

TEST_F(FoodDropTest, OnlyDishesInHoldersLogTheStoredDishLine) {
  ItemHolderController* drawer = MakeHolder("Drawer", {-1, -5, 2, 2}, true, kitchen);
  MakeContainer("StoredBox", {3, -4}, {{3, -4}}, drawer->zonaItems.get(), {0.2f, 0.2f});
  MakeDish("Plate", {-3, -4});
  FoodController* food = MakeFood("Egg", {-6, -4});
  Step();
  const int before = LogCount("entra en 2");
  Drop(food, {3, -4});
  EXPECT_EQ(Refs(*food), "b");
  EXPECT_EQ(LogCount("entra en 2"), before) << "a dish in the room and a stored container log nothing";
}

// ---- the record ---------------------------------------------------------------------------------------

TEST_F(FoodDropTest, ASeatedFoodsRecordPutsItBackWhereItWasAfterARestart) {
  UsePrefsFile();
  DishController* dish = MakeDish("Plate", {1.5f, -4.25f});
  FoodController* food = MakeFood("Cake", {-3, -4});
  Step();
  Drop(food, {1.6f, -4.2f});
  ASSERT_EQ(Refs(*food), "d");
  const Vec3 seatedAt = food->transform().position();
  const std::string stored = Record(*food);
  ASSERT_FALSE(stored.empty());
  ReopenPrefs();
  EXPECT_EQ(Record(*food), stored) << "flushed at once: a restart keeps it";
  // Read back, the record puts the food where the child left it in the room.
  food->LoadLastSavedPosition();
  EXPECT_EQ(food->transform().parent(), kitchen.items);
  EXPECT_NEAR(food->transform().position().x, seatedAt.x, 1e-4f);
  EXPECT_NEAR(food->transform().position().y, seatedAt.y, 1e-4f);
  const auto fields = Fields(*food);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "0");
  EXPECT_EQ(fields[4], "-1");
  EXPECT_EQ(fields[5], std::to_string(kitchen.object->transform().GetSiblingIndex()));
  (void)dish;
}

// ---- the first frame -----------------------------------------------------------------------------------

TEST_F(FoodDropTest, AFoodPlacedOnADishInTheSceneSettlesOnItOnceWithoutFalling) {
  DishController* dish = MakeDish("Plate", {1, -1});  // on a table, above the floor line
  FoodController* food = MakeKitchenItem<FoodController>("Apple", {1.1f, -0.4f}, nullptr,
                                                         [](FoodController&, GameObject&) {}, {0.6f, 0.6f},
                                                         /*dontFall=*/false);
  StepSeconds(0.5f);
  EXPECT_EQ(food->dishController.get(), dish);
  EXPECT_NEAR(Anchor(food).y, -1.0f, 1e-4f) << "seated, not falling";
}

}  // namespace
}  // namespace casita::test
