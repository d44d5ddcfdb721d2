// Cooking: the colour step against the exact curve it follows, the cooker and its heat, the oven
// door, pans on the floor and on a hob (one routine, one sizzle per drop), and the pizza item.
#include <gtest/gtest.h>

#include "household/KitchenFixture.h"

namespace casita::test {
namespace {

// ---- the colour step ---------------------------------------------------------------------------

struct CurveCase {
  float dt;
  float from;
};

class ColourCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ColourCurveTest, FollowsTheCriticallyDampedCurveTowardGrey) {
  const CurveCase c = GetParam();
  Color colour{c.from, c.from, c.from, 0.3f};
  Vec3 v{};
  int steps = 0;
  for (float at : {1.0f, 2.0f, 3.0f, 6.0f, 9.0f}) {
    while (steps * c.dt < at - 1e-4f) {
      colour = CookColourStep(colour, v, c.dt);
      ++steps;
      ASSERT_EQ(colour.a, 1.0f);
    }
    EXPECT_NEAR(colour.r, CookedChannel(c.from, at), 0.004f) << "after " << at << " s at dt " << c.dt;
    EXPECT_EQ(colour.r, colour.g);
    EXPECT_EQ(colour.g, colour.b);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ColourCurveTest,
                         ::testing::Values(CurveCase{1.0f / 60, 1.0f}, CurveCase{1.0f / 30, 1.0f},
                                           CurveCase{1.0f / 120, 1.0f}, CurveCase{1.0f / 60, 0.1f}));

TEST(ColourStepTest, WhiteReadsTheKnownFiguresAndDarkFoodNeverPassesGrey) {
  // The figures a child's parent would see: 0.93, 0.81, 0.70, 0.55, 0.51.
  EXPECT_NEAR(CookedChannel(1, 1), 0.93f, 0.005f);
  EXPECT_NEAR(CookedChannel(1, 2), 0.81f, 0.005f);
  EXPECT_NEAR(CookedChannel(1, 3), 0.70f, 0.005f);
  EXPECT_NEAR(CookedChannel(1, 6), 0.55f, 0.005f);
  EXPECT_NEAR(CookedChannel(1, 9), 0.51f, 0.005f);
  // A step that would carry past grey lands on it and the velocity stops.
  Vec3 v{1, 1, 1};
  const Color near = CookColourStep({0.49f, 0.49f, 0.49f, 1}, v, 0.1f);
  EXPECT_EQ(near.r, kCookedGrey);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  Color c{0.2f, 0.3f, 0.9f, 1};
  v = {};
  for (int i = 0; i < 2000; ++i) {
    c = CookColourStep(c, v, 1.0f / 60);
    ASSERT_LE(c.r, kCookedGrey + 1e-6f);
    ASSERT_GE(c.b, kCookedGrey - 1e-6f);
  }
}

// ---- the cooker ------------------------------------------------------------------------------------

class CookingTest : public KitchenWorld {
 protected:
  // Steps frames until `seconds` of cooking have passed for a routine whose first step ran
  // in the release; returns the cooked time.
  float CookFor(float seconds) {
    int frames = 0;
    while ((frames + 1) * dt < seconds - 1e-4f) {
      Step();
      ++frames;
    }
    return (frames + 1) * dt;
  }
};

TEST_F(CookingTest, AFoodOnTheCookerDarkensAlongTheCurveWithTheHeatShowing) {
  CookerController* cooker = MakeCooker({2, -1});
  FoodController* food = MakeFood("Sausage", {-3, -4});
  Step();
  ASSERT_FALSE(cooker->particle->gameObject().activeSelf());
  Drop(food, {2.1f, -1.1f});
  ASSERT_EQ(food->cookerController.get(), cooker);
  EXPECT_EQ(cooker->foodAttached.get(), food);
  EXPECT_EQ(food->sr->color.a, 1.0f);
  EXPECT_TRUE(cooker->particle->gameObject().activeSelf());
  EXPECT_TRUE(cooker->particle->isEmitting());
  const float t3 = CookFor(3.0f);
  EXPECT_NEAR(food->sr->color.r, CookedChannel(1, t3), 0.004f);
  Step();
  EXPECT_EQ(food->sr->sortingOrder, cooker->spRenderer->sortingOrder);
  const float t9 = CookFor(9.0f - t3 - dt) + t3 + dt;
  EXPECT_NEAR(food->sr->color.r, CookedChannel(1, t9), 0.004f);
}

TEST_F(CookingTest, PressingTheFoodOnTheCookerEndsCookingAtTheNextStepAndKeepsItsColour) {
  CookerController* cooker = MakeCooker({2, -1});
  FoodController* food = MakeFood("Fish", {-3, -4});
  Step();
  Drop(food, {2, -1});
  StepSeconds(2.0f);
  food->OnPress();
  EXPECT_FALSE(cooker->foodAttached);
  EXPECT_EQ(food->cookerController.get(), nullptr);
  const Color reached = food->sr->color;
  EXPECT_LT(reached.r, 0.85f);
  Step();
  EXPECT_FALSE(cooker->isCooking());
  EXPECT_FALSE(cooker->particle->isEmitting());
  food->transform().SetPosition({-3, -4 + kFoot});
  food->OnRelease();
  StepSeconds(1.0f);
  EXPECT_EQ(food->sr->color, reached) << "off the heat the colour stays";
}

TEST_F(CookingTest, ASecondFoodOnTheCookerCooksAtTheNormalPaceAlone) {
  CookerController* cooker = MakeCooker({2, -1});
  FoodController* first = MakeFood("Egg", {-3, -4});
  FoodController* second = MakeFood("Bread", {-4, -4});
  Step();
  Drop(first, {2, -1});
  StepSeconds(1.0f);
  const Color firstAt = first->sr->color;
  Drop(second, {2, -1});
  EXPECT_EQ(cooker->foodAttached.get(), second);
  const float t = CookFor(3.0f);
  EXPECT_EQ(first->sr->color, firstAt) << "only the food last put on cooks";
  EXPECT_NEAR(second->sr->color.r, CookedChannel(1, t), 0.004f) << "one routine: not twice as fast";
}

TEST_F(CookingTest, ACookerShownAgainShowsItsHeatExactlyWhenAFoodLiesOnIt) {
  CookerController* cooker = MakeCooker({2, -1});
  FoodController* food = MakeFood("Fish", {-3, -4});
  Step();
  Drop(food, {2, -1});
  Step();
  kitchen.object->SetActive(false);
  kitchen.object->SetActive(true);
  EXPECT_TRUE(cooker->particle->gameObject().activeSelf());
  food->OnPress();
  kitchen.object->SetActive(false);
  kitchen.object->SetActive(true);
  EXPECT_FALSE(cooker->particle->gameObject().activeSelf());
}

// ---- the oven -------------------------------------------------------------------------------------

TEST_F(CookingTest, AClosedOvenRefusesAndAnOpenOneTakesAnythingInsideItsShelves) {
  OvenController* oven = MakeOven({0, -1}, /*open=*/false);
  FoodController* food = MakeFood("Bread", {-3, -4});
  Step();
  EXPECT_FALSE(oven->zonaBaldas->gameObject().activeSelf()) << "the scene's closed door applies at once";
  Drop(food, {0.5f, -1.2f});
  EXPECT_FALSE(food->ovenController);
  oven->OnPress();  // open
  ASSERT_TRUE(oven->isOpen);
  // By the snap point but outside the shelves area: refused.
  Drop(food, {-0.6f, -1.5f});
  EXPECT_FALSE(food->ovenController);
  // Far from the snap point, inside the shelves: in, onto the snap point.
  Drop(food, {0.75f, -0.7f});
  ASSERT_EQ(food->ovenController.get(), oven);
  EXPECT_EQ(oven->foodAttached.get(), food);
  EXPECT_EQ(food->transform().parent(), oven->zonaItems.get());
  EXPECT_NEAR(Anchor(food).x, oven->snapPoint->position().x, 1e-4f);
  EXPECT_FALSE(oven->isCooking()) << "an open oven does not cook";
  Step();
  EXPECT_EQ(food->sr->sortingOrder, oven->sr->sortingOrder);
  EXPECT_EQ(food->sr->color, Color::White());
}

TEST_F(CookingTest, TheDoorStartsAndStopsCookingAndLocksTheFoodIn) {
  OvenController* oven = MakeOven({0, 0}, /*open=*/true);
  FoodController* food = MakeFood("Bread", {-3, -4});
  Step();
  Drop(food, {0.2f, 0});
  ASSERT_EQ(oven->foodAttached.get(), food);
  const Vec3 foodAt = food->transform().position();
  // A press on the closed oven where the food lies closes... the door, not the food.
  TapWorld(oven->transform().position() + Vec3{0, -1.3f, 0});
  ASSERT_FALSE(oven->isOpen);
  EXPECT_EQ(oven->sr->sprite, closedSprite);
  EXPECT_TRUE(oven->col[0]->enabled());
  EXPECT_FALSE(oven->col[1]->enabled());
  EXPECT_FALSE(food->GetComponent<Collider2D>()->enabled());
  EXPECT_TRUE(oven->isCooking());
  TapWorld(foodAt);  // the child tries to take the food out: the door opens instead
  ASSERT_TRUE(oven->isOpen);
  EXPECT_EQ(oven->sr->sprite, openSprite);
  EXPECT_FALSE(oven->isCooking());
  EXPECT_TRUE(food->GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(food->ovenController.get(), oven);
  const Color opened = food->sr->color;
  EXPECT_LT(opened.r, 1.0f) << "it cooked while the door was shut";
  StepSeconds(1.0f);
  EXPECT_EQ(food->sr->color, opened) << "open: no cooking";
  // Shut for five seconds it is clearly darker; then it can be taken out.
  oven->OnPress();
  StepSeconds(5.0f);
  EXPECT_LT(food->sr->color.r, opened.r - 0.2f);
  oven->OnPress();
  PointerDownWorld(foodAt);
  Step();
  EXPECT_TRUE(food->moving) << "the open oven lets the food be picked up";
  EXPECT_FALSE(oven->foodAttached);
  PointerUpWorld({-3, -3.6f});
  Step();
}

TEST_F(CookingTest, ClosingAnEmptyOvenStartsNothing) {
  OvenController* oven = MakeOven({0, 0}, true);
  Step();
  oven->OnPress();
  EXPECT_FALSE(oven->isOpen);
  EXPECT_FALSE(oven->isCooking());
}

TEST_F(CookingTest, ASecondFoodInTheOvenReplacesTheFirstAsTheCookedOne) {
  OvenController* oven = MakeOven({0, 0}, true);
  FoodController* first = MakeFood("Bread", {-3, -4});
  FoodController* second = MakeFood("Cake", {-4, -4});
  Step();
  Drop(first, {0.2f, 0});
  Drop(second, {-0.2f, 0});
  EXPECT_EQ(oven->foodAttached.get(), second);
  oven->OnPress();  // shut
  EXPECT_FALSE(second->GetComponent<Collider2D>()->enabled());
  EXPECT_TRUE(first->GetComponent<Collider2D>()->enabled());
  StepSeconds(1.0f);
  EXPECT_EQ(first->sr->color, Color::White());
  EXPECT_LT(second->sr->color.r, 0.95f);
  oven->OnPress();  // open, take the first out: the oven forgets its food
  first->OnPress();
  EXPECT_FALSE(oven->foodAttached);
  first->transform().SetPosition({-3, -4 + kFoot});
  first->OnRelease();
  const Color secondAt = second->sr->color;
  oven->OnPress();  // shut again: nothing is the oven's food now
  StepSeconds(1.0f);
  EXPECT_EQ(second->sr->color, secondAt);
  EXPECT_EQ(second->ovenController.get(), oven);
}

// ---- pans and the hob ---------------------------------------------------------------------------------

TEST_F(CookingTest, APanOnTheFloorTakesAFoodWithoutCookingIt) {
  MakeHob({3, -1});
  CookToolController* pan = MakePan("Pan", {0, -4});
  FoodController* food = MakeFood("Sausage", {-3, -4});
  Step();
  Drop(food, {0.1f, -4});
  ASSERT_EQ(food->cookToolController.get(), pan);
  EXPECT_EQ(pan->foodAttached.get(), food);
  EXPECT_EQ(Playing(sizzle), 0);
  StepSeconds(1.0f);
  EXPECT_EQ(food->sr->color, Color::White());
  EXPECT_EQ(food->sr->sortingOrder, pan->sr->sortingOrder + 1);
}

TEST_F(CookingTest, APanWithAFoodPutOnTheHobSizzlesOnceAndCooks) {
  VitroController* hob = MakeHob({3, -1});
  CookToolController* pan = MakePan("Pan", {0, -4});
  FoodController* food = MakeFood("Sausage", {-3, -4});
  Step();
  Drop(food, {0, -4});
  Drop(pan, {3.1f, -1.05f});
  EXPECT_EQ(hob->cookToolController.get(), pan);
  EXPECT_EQ(pan->vitroController.get(), hob);
  EXPECT_EQ(pan->transform().parent(), hob->snapPoint.get());
  EXPECT_NEAR(Anchor(pan).x, 3.0f, 1e-4f);
  EXPECT_EQ(Playing(sizzle), 1);
  const float t = CookFor(3.0f);
  EXPECT_NEAR(food->sr->color.r, CookedChannel(1, t), 0.004f);
  // Lifted off the hob, the pan takes the food along and the cooking ends.
  pan->OnPress();
  EXPECT_FALSE(hob->cookToolController);
  pan->transform().SetPosition({0, -4 + kFoot});
  pan->OnRelease();
  const Color lifted = food->sr->color;
  Step(3);
  EXPECT_FALSE(hob->isCooking());
  EXPECT_EQ(food->sr->color, lifted);
  EXPECT_EQ(food->transform().parent(), pan->snapPoint.get());
}

TEST_F(CookingTest, AFoodDroppedIntoAPanOnTheHobSizzlesOnceAndCooksAtTheNormalPace) {
  VitroController* hob = MakeHob({3, -1});
  CookToolController* pan = MakePan("Pan", {0, -4});
  FoodController* food = MakeFood("Sausage", {-3, -4});
  Step();
  Drop(pan, {3, -1});
  EXPECT_EQ(Playing(sizzle), 0) << "an empty pan starts nothing";
  EXPECT_FALSE(hob->isCooking());
  Drop(food, {3.1f, -0.5f});  // by the pan's snap point, on the hob
  EXPECT_EQ(food->cookToolController.get(), pan);
  EXPECT_EQ(food->transform().parent(), pan->snapPoint.get());
  EXPECT_EQ(Playing(sizzle), 1) << "one drop, one sizzle";
  const float t = CookFor(3.0f);
  EXPECT_NEAR(food->sr->color.r, CookedChannel(1, t), 0.004f) << "one routine: one step a frame";
  // Taken out, the food keeps its colour; the hob idles until the pan leaves.
  food->OnPress();
  EXPECT_FALSE(pan->foodAttached);
  const Color out = food->sr->color;
  Step(5);
  EXPECT_EQ(food->sr->color, out);
  EXPECT_TRUE(hob->isCooking());
  pan->OnPress();
  Step();
  EXPECT_FALSE(hob->isCooking());
}

}  // namespace
}  // namespace casita::test
