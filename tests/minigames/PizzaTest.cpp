// The pizza maker: the board scale per screen shape, ingredients made under the finger and
// dropped on or off the base, a topping picked up again, what an opening clears, and finishing,
// which hands a copy of the base with its toppings to the house.
#include <gtest/gtest.h>

#include <cmath>

#include "common/NumberText.h"
#include "items/HouseFixture.h"
#include "household/PizzaController.h"
#include "minigames/OpenMinijuegoPizza.h"
#include "minigames/PizzaMiniGameDraggableIngredient.h"
#include "minigames/PizzaMiniGameIngredientButton.h"
#include "minigames/PizzaMiniGameManager.h"

namespace casita::test {
namespace {

// Board units: the manager scales the board to the screen (0.881 on the 16:9 test screen), so
// world points are taken through its transform (On).
constexpr Vec3 kBaseAt{0, 0};
constexpr float kBaseRadius = 2.0f;
constexpr Vec3 kButtonAt{-7, -4};
constexpr int kBaseOrder = 301;

class PizzaTest : public HouseWorld {
 protected:
  PizzaTest() {
    kitchen = MakeRoom("Kitchen", true);
    root = Make("PizzaGame");
    root->SetActive(false);
    GameObject* managerGo = Make("Manager", {}, &root->transform());
    GameObject* base = Make("Base", kBaseAt, &managerGo->transform());
    auto* baseSr = base->AddComponent<SpriteRenderer>();
    baseSr->sprite = MakeSprite();
    baseSr->sortingOrder = kBaseOrder;
    baseCollider = base->AddComponent<CircleCollider2D>();
    baseCollider->radius = kBaseRadius;
    // The sauce stays on every base: the zone's first child.
    GameObject* sauce = Make("Sauce", kBaseAt, &base->transform());
    sauce->AddComponent<SpriteRenderer>()->sortingOrder = kBaseOrder + 1;
    sauce->AddComponent<PizzaMiniGameDraggableIngredient>()->sr = sauce->GetComponent<SpriteRenderer>();

    ingredientTemplate = world->CreateObject("Ingredient", &world->templateRoot());
    auto* isr = ingredientTemplate->AddComponent<SpriteRenderer>();
    isr->sortingOrder = kBaseOrder + 4;
    isr->sortingLayerName = "Foreground";
    ingredientTemplate->AddComponent<CircleCollider2D>()->radius = 0.45f;
    ingredientTemplate->AddComponent<PizzaMiniGameDraggableIngredient>()->sr = isr;

    spawn = &Make("PizzaSpawn", {3, -1}, &kitchen.object->transform())->transform();
    house = MakeHousePizza();

    for (int i = 0; i < 3; ++i) pictures.push_back(MakeSprite());
    manager = managerGo->AddComponent<PizzaMiniGameManager>();
    manager->pizzaCollider = baseCollider;
    manager->draggableItem = ingredientTemplate;
    manager->pizzaDraggableZone = &base->transform();
    manager->imageDraggablelist = pictures;
    manager->pizzaZone = house;
    manager->pizzaSpawnZone = spawn;

    GameObject* button = Make("Cheese", kButtonAt, &managerGo->transform());
    button->AddComponent<BoxCollider2D>()->size = {1, 1};
    button->AddComponent<PizzaMiniGameIngredientButton>()->id = 2;
  }

  // The kitchen's pizza item: hidden until a pizza is made, its copy goes under `Ingredients`.
  PizzaController* MakeHousePizza() {
    GameObject* go = Make("PizzaItem", {}, kitchen.items);
    go->SetActive(false);
    go->transform().SetPosition({-5, -4});
    go->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>();
    GameObject* foot = Make("Floor", {-5, -4.5f}, &go->transform());
    GameObject* grab = Make("Grab", {-5, -3.8f}, &go->transform());
    GameObject* ingredients = Make("Ingredients", {-5, -4}, &go->transform());
    ingredients->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    auto* p = go->AddComponent<PizzaController>();
    p->floorAnchor = &foot->transform();
    p->grabAnchor = &grab->transform();
    p->itemsIngredientes = &ingredients->transform();
    p->itemSavedData.itemId = nextItemId++;
    go->SetActive(true);
    return p;
  }
  Transform& HouseCopies() const { return *house->itemsIngredientes; }

  void Open() {
    root->SetActive(true);
    Step();
  }
  Transform& Base() const { return baseCollider->transform(); }
  // A point of the board in the world.
  Vec3 On(Vec3 board) const { return manager->transform().TransformPoint(board); }
  // Press on the ingredient button, drag the new ingredient to `to`, lift the finger there.
  void DropIngredientAt(Vec3 to) {
    PointerDownWorld(On(kButtonAt));
    Step();
    PointerMoveWorld(On(to));
    Step();
    PointerUpWorld(On(to));
    Step(2);
  }
  // Press at board point `from`, drag to `to`, lift there.
  void DragOnBoard(Vec3 from, Vec3 to) {
    PointerDownWorld(On(from));
    Step();
    PointerMoveWorld(On(to));
    Step();
    PointerUpWorld(On(to));
    Step(2);
  }
  std::vector<PizzaMiniGameDraggableIngredient*> Toppings() const {
    std::vector<PizzaMiniGameDraggableIngredient*> out;
    for (Transform* t : Base().children())
      if (t->gameObject().name != "Sauce") out.push_back(t->gameObject().GetComponent<PizzaMiniGameDraggableIngredient>());
    return out;
  }

  Room kitchen;
  GameObject* root = nullptr;
  PizzaMiniGameManager* manager = nullptr;
  CircleCollider2D* baseCollider = nullptr;
  GameObject* ingredientTemplate = nullptr;
  Transform* spawn = nullptr;
  PizzaController* house = nullptr;
  std::vector<std::shared_ptr<Sprite>> pictures;
};

// ---- the board's scale ---------------------------------------------------------------------------

struct ScaleCase {
  const char* name;
  int width, height;
};

class PizzaScaleTest : public PizzaTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PizzaScaleTest, OpeningFitsTheBoardToTheScreenAndLogsTheScale) {
  const ScaleCase c = GetParam();
  Screen::width = c.width;
  Screen::height = c.height;
  Open();
  // Worked out from the screen's shape: 1 at 19:9 and wider, 0.63 at 4:3 and taller.
  const double r = static_cast<double>(c.height) / c.width;
  const double t = std::clamp((r - 9.0 / 19.0) / (0.75 - 9.0 / 19.0), 0.0, 1.0);
  const double expected = 1.0 - 0.37 * t;
  const Vec3 s = manager->transform().localScale();
  EXPECT_NEAR(s.x, expected, 1e-4);
  EXPECT_NEAR(s.y, expected, 1e-4);
  EXPECT_FLOAT_EQ(s.z, 1.0f);
  int logged = 0;
  for (const std::string& line : LogLines()) {
    if (line.rfind("a ", 0) != 0) continue;
    float v = 0;
    ASSERT_TRUE(ParseCultureFloat(line.substr(2), v)) << line;
    EXPECT_NEAR(v, expected, 1e-4);
    ++logged;
  }
  EXPECT_EQ(logged, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, PizzaScaleTest,
                         ::testing::Values(ScaleCase{"Wide19by9", 1900, 900}, ScaleCase{"Hd16by9", 1920, 1080},
                                           ScaleCase{"Tablet4by3", 1024, 768}, ScaleCase{"Ultrawide21by9", 2520, 1080},
                                           ScaleCase{"Square", 1000, 1000}, ScaleCase{"Phone20by9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PizzaTest, SixteenByNineGivesAboutPointEightEightOne) {
  Open();
  EXPECT_NEAR(manager->transform().localScale().x, 0.881f, 5e-4f);
}

// ---- dropping ingredients ------------------------------------------------------------------------

TEST_F(PizzaTest, PressOnAButtonMakesItsIngredientUnderTheFingerAndItFollows) {
  Open();
  PointerDownWorld(On(kButtonAt));
  Step();
  auto toppings = Toppings();
  ASSERT_EQ(toppings.size(), 1u);
  PizzaMiniGameDraggableIngredient* made = toppings[0];
  EXPECT_TRUE(made->selected);
  EXPECT_EQ(made->sr->sprite, pictures[2]);
  EXPECT_NEAR(made->transform().position().x, On(kButtonAt).x, 1e-3f);
  EXPECT_NEAR(made->transform().position().y, On(kButtonAt).y, 1e-3f);
  EXPECT_FLOAT_EQ(made->transform().position().z, 0.0f);
  PointerMoveWorld({-3, 1.5f});
  Step();
  EXPECT_NEAR(made->transform().position().x, -3, 1e-3f);
  EXPECT_NEAR(made->transform().position().y, 1.5f, 1e-3f);
}

struct DropCase {
  const char* name;
  Vec3 at;
  bool stays;
};

class PizzaDropTest : public PizzaTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PizzaDropTest, AnIngredientStaysOnlyWhereTheFingerLiftsOverTheBase) {
  const DropCase c = GetParam();
  Open();
  DropIngredientAt(c.at);
  const auto toppings = Toppings();
  ASSERT_EQ(toppings.size(), c.stays ? 1u : 0u);
  if (!c.stays) return;
  EXPECT_FALSE(toppings[0]->selected);
  EXPECT_EQ(toppings[0]->transform().parent(), &Base());
  // Let go, it no longer follows the pointer.
  PointerMoveWorld({5, 4});
  Step();
  EXPECT_NEAR(toppings[0]->transform().position().x, On(c.at).x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, PizzaDropTest,
    ::testing::Values(DropCase{"Centre", {0, 0}, true}, DropCase{"JustInsideTheRim", {kBaseRadius - 0.05f, 0}, true},
                      // Most of the picture (0.45 across its middle) is over the base, the finger is not.
                      DropCase{"JustOutsideTheRim", {kBaseRadius + 0.05f, 0}, false},
                      DropCase{"FarAway", {6, 3}, false}, DropCase{"OnTheButtonItself", kButtonAt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PizzaTest, AToppingPressedAgainCanBeMovedOnTheBaseOrDraggedOffAndLost) {
  Open();
  DropIngredientAt({0.5f, 0.5f});
  DropIngredientAt({-1, -0.5f});
  ASSERT_EQ(Toppings().size(), 2u);
  // Moved across the base: still a topping, where it was let go.
  DragOnBoard({0.5f, 0.5f}, {1, -1});
  auto toppings = Toppings();
  ASSERT_EQ(toppings.size(), 2u);
  EXPECT_NEAR(toppings[0]->transform().position().x, On({1, -1}).x, 1e-3f);
  EXPECT_FALSE(toppings[0]->selected);
  // Dragged off the base: gone; the other one is untouched.
  DragOnBoard({-1, -0.5f}, {-5, 2});
  toppings = Toppings();
  ASSERT_EQ(toppings.size(), 1u);
  EXPECT_NEAR(toppings[0]->transform().position().x, On({1, -1}).x, 1e-3f);
}

TEST_F(PizzaTest, LeavingRemovesNothingAndTheNextOpeningKeepsOnlyTheFirstChild) {
  Open();
  DropIngredientAt({0, 0});
  DropIngredientAt({1, 0});
  manager->LoadMainMenu();
  Step();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(kitchen.object->activeSelf());
  EXPECT_EQ(Base().childCount(), 3);
  Open();
  ASSERT_EQ(Base().childCount(), 1);
  EXPECT_EQ(Base().GetChild(0)->gameObject().name, "Sauce");
}

TEST_F(PizzaTest, ButtonsWorkFromTheFirstOpeningWithoutAnInstanceBefore) {
  PizzaMiniGameManager::Instance = nullptr;
  Open();
  EXPECT_EQ(PizzaMiniGameManager::Instance.get(), manager);
  DropIngredientAt({0, 0});
  EXPECT_EQ(Toppings().size(), 1u);
}

TEST_F(PizzaTest, AnIngredientWithoutAPictureIsSkippedWithALogLine) {
  Open();
  manager->CreateDraggable(7);
  manager->CreateDraggable(-1);
  Step();
  EXPECT_EQ(Base().childCount(), 1);
  EXPECT_EQ(LogCount("pizza: ingredient 7 has no picture, nothing made"), 1);
}

// ---- finishing -----------------------------------------------------------------------------------

TEST_F(PizzaTest, FinishingHandsTheBaseWithEveryToppingToTheHouseAndCloses) {
  Open();
  DropIngredientAt({0.5f, 0.5f});
  DropIngredientAt({-0.5f, 0.5f});
  DropIngredientAt({0, -1});
  DropIngredientAt({1, -0.5f});
  manager->EndAndCreatePizza();
  Step();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(kitchen.object->activeSelf());
  EXPECT_TRUE(house->gameObject().activeSelf());
  EXPECT_EQ(house->transform().parent(), kitchen.items);
  EXPECT_NEAR(house->transform().position().x, spawn->position().x, 1e-4f);
  // The maker's own toppings lost their colliders and moved to "Default".
  ASSERT_EQ(Toppings().size(), 4u);
  for (auto* t : Toppings()) {
    EXPECT_EQ(t->GetComponent<Collider2D>(), nullptr);
    EXPECT_TRUE(t->pizzaEnded);
    EXPECT_EQ(t->sr->sortingLayerName, "Default");
    EXPECT_EQ(t->parentSr.get(), Base().gameObject().GetComponent<SpriteRenderer>());
  }
  // The house copy holds the sauce and all four toppings, each drawn just above the copied base
  // wherever the pizza item is sorted as it falls and is carried about.
  ASSERT_EQ(HouseCopies().childCount(), 1);
  Transform* copy = HouseCopies().GetChild(0);
  ASSERT_EQ(copy->childCount(), 5);
  auto* copySr = copy->gameObject().GetComponent<SpriteRenderer>();
  EXPECT_EQ(house->srNewPizza.get(), copySr);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    for (Transform* t : copy->children()) {
      auto* ing = t->gameObject().GetComponent<PizzaMiniGameDraggableIngredient>();
      ASSERT_NE(ing, nullptr);
      ASSERT_EQ(ing->parentSr.get(), copySr) << t->gameObject().name;
      if (!ing->sr->sprite) continue;  // the sauce layer of this test has no picture
      ASSERT_EQ(ing->sr->sortingOrder, copySr->sortingOrder + 1) << t->gameObject().name << " frame " << frame;
      ASSERT_EQ(t->gameObject().GetComponent<Collider2D>(), nullptr);
    }
  }
  EXPECT_GT(copySr->sortingOrder, house->sr->sortingOrder);
}

// The maker draws on a layer of its own while it covers the screen; what it hands to the house is
// drawn on the house item's layer (else a room would show the pizza only while a panel is open).
TEST_F(PizzaTest, TheHouseCopyIsDrawnOnThePizzaItemsLayerNotOnTheMakers) {
  constexpr int kMakerLayer = 9, kHouseLayer = 3;
  for (GameObject* go : {&Base().gameObject(), &Base().GetChild(0)->gameObject(), ingredientTemplate}) go->layer = kMakerLayer;
  house->gameObject().layer = kHouseLayer;
  Open();
  DropIngredientAt({0.5f, 0.5f});
  DropIngredientAt({-0.5f, 0.5f});
  ASSERT_EQ(Toppings().size(), 2u);
  for (auto* t : Toppings()) EXPECT_EQ(t->gameObject().layer, kMakerLayer) << "made on the maker's layer";
  manager->EndAndCreatePizza();
  Step();
  ASSERT_EQ(HouseCopies().childCount(), 1);
  Transform* copy = HouseCopies().GetChild(0);
  ASSERT_EQ(copy->childCount(), 3);
  EXPECT_EQ(copy->gameObject().layer, kHouseLayer);
  for (Transform* t : copy->children()) EXPECT_EQ(t->gameObject().layer, kHouseLayer) << t->gameObject().name;
  EXPECT_EQ(Base().gameObject().layer, kMakerLayer) << "the maker's own base stays on its layer";
}

TEST_F(PizzaTest, ANewPizzaReplacesTheOldOneAndABareBaseIsHandedOverToo) {
  Open();
  DropIngredientAt({0, 0});
  manager->EndAndCreatePizza();
  Step();
  Open();
  EXPECT_EQ(Base().childCount(), 1);  // a fresh base: only the sauce
  manager->EndAndCreatePizza();
  Step();
  ASSERT_EQ(HouseCopies().childCount(), 1);
  EXPECT_EQ(HouseCopies().GetChild(0)->childCount(), 1);
}

TEST_F(PizzaTest, FinishingWithoutAPizzaItemKeepsThePizzaAndSaysSo) {
  manager->pizzaZone = nullptr;
  Open();
  DropIngredientAt({0, 0});
  manager->EndAndCreatePizza();
  Step();
  EXPECT_EQ(LogCount("pizza: no pizza item in the house, the pizza stays in the maker"), 1);
  EXPECT_EQ(Base().childCount(), 2);
}

TEST_F(PizzaTest, TheStationOpensTheMakerOverTheRoomThroughTheFade) {
  GameObject* station = Make("Station", {5, 0}, kitchen.items);
  station->AddComponent<BoxCollider2D>()->size = {1, 1};
  station->AddComponent<OpenMinijuegoPizza>()->pizza = manager;
  TapWorld({5, 0});
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(kitchen.object->activeSelf());
  EXPECT_EQ(hud->currentRoom.get(), kitchen.controller);
  EXPECT_EQ(hud->zonaSpawnInGameItems.get(), kitchen.items);
}

}  // namespace
}  // namespace casita::test
