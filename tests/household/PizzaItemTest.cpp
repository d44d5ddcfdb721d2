// The pizza item: hidden until the pizza game hands over a pizza, a new pizza replacing the old
// one at the spawn point, and baking in the oven.
#include <gtest/gtest.h>

#include "household/KitchenFixture.h"

namespace casita::test {
namespace {

// Feeds finished pizzas to a PizzaController through CreatePizza and checks where the copy
// appears, how it falls, how it is replaced and how an oven tints it. The fixture supplies a spawn
// point and an item with an ingredients holder; MakeGamePizza builds the input, CreatePizza puts a
// copy of it under the holder, and Copy reads that copy back. Every test runs a frame before its
// first CreatePizza, so the item has started and hidden itself by then.
class PizzaItemTest : public KitchenWorld {
 protected:
  PizzaItemTest() {
    spawn = &Make("PizzaSpawn", {-2, 1}, &kitchen.object->transform())->transform();
    pizza = MakeKitchenItem<PizzaController>("Pizza", {5, -4}, nullptr, [this](PizzaController& p, GameObject& go) {
      GameObject* holder = Make("Ingredients", {5, -3.9f}, &go.transform());
      holder->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
      p.itemsIngredientes = &holder->transform();
    }, {1.2f, 1.2f}, /*dontFall=*/false);
  }

  // A finished pizza as the pizza game leaves it: a base with `toppings` children, on the
  // game's own layer, with a collider of its own.
  GameObject* MakeGamePizza(int toppings) {
    GameObject* base = Make("GamePizza", {30, 30});
    auto* r = base->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite();
    // The "UI" layer, the collider and the scale of 3 are all things the copy must not keep: the
    // first test expects "Default", no collider and scale 1.
    r->sortingLayerName = "UI";
    base->AddComponent<CircleCollider2D>();
    for (int i = 0; i < toppings; ++i) {
      GameObject* t = Make("Topping" + std::to_string(i), {30.0f + 0.1f * i, 30}, &base->transform());
      t->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    }
    base->transform().SetLocalScale({3, 3, 1});
    return base;
  }
  // Takes the holder's last child, so call it only after CreatePizza has shown a pizza; with no
  // child there is nothing to return.
  Transform* Copy() const { return pizza->itemsIngredientes->children().back(); }

  Transform* spawn = nullptr;
  PizzaController* pizza = nullptr;
};

TEST_F(PizzaItemTest, NoPizzaShowsUntilOneIsMadeThenItShowsAtTheSpawnPointAndFalls) {
  Step();
  EXPECT_FALSE(pizza->gameObject().activeSelf());
  GameObject* made = MakeGamePizza(3);
  pizza->CreatePizza(made, spawn);
  EXPECT_TRUE(pizza->gameObject().activeSelf());
  EXPECT_EQ(pizza->transform().parent(), kitchen.items);
  EXPECT_NEAR(pizza->transform().position().x, -2.0f, 1e-4f);
  ASSERT_EQ(pizza->itemsIngredientes->childCount(), 1);
  Transform* copy = Copy();
  EXPECT_NE(&copy->gameObject(), made) << "a copy; the game keeps its own";
  EXPECT_EQ(copy->childCount(), 3);
  EXPECT_EQ(copy->localPosition(), Vec3{});
  EXPECT_EQ(copy->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(pizza->srNewPizza.get(), copy->gameObject().GetComponent<SpriteRenderer>());
  EXPECT_EQ(pizza->srNewPizza->sortingLayerName, "Default");
  // The collider is looked for only after a frame, so CreatePizza need not have removed it by the
  // time it returns.
  Step();
  EXPECT_EQ(copy->gameObject().GetComponent<Collider2D>(), nullptr);
  StepSeconds(1.0f);
  EXPECT_LE(Anchor(pizza).y, kFloorY) << "let go above the floor, it falls";
  EXPECT_EQ(pizza->srNewPizza->sortingOrder, pizza->sr->sortingOrder + 1);
}

TEST_F(PizzaItemTest, ANewPizzaReplacesTheOldOneAtTheSpawnPoint) {
  Step();
  pizza->CreatePizza(MakeGamePizza(2), spawn);
  StepSeconds(1.0f);
  Transform* first = Copy();
  // Taken while the first copy still exists: a Ref turns false once its object is destroyed,
  // whereas the plain pointer would dangle.
  const Ref<GameObject> firstRef = &first->gameObject();
  pizza->CreatePizza(MakeGamePizza(4), spawn);
  EXPECT_EQ(pizza->itemsIngredientes->childCount(), 1) << "the old copy leaves at once";
  EXPECT_EQ(Copy()->childCount(), 4);
  EXPECT_NEAR(pizza->transform().position().x, -2.0f, 1e-4f);
  EXPECT_GT(Anchor(pizza).y, kFloorY) << "back at the spawn point, above the floor";
  // Leaving the holder is expected within CreatePizza, destruction only after this frame.
  Step();
  EXPECT_FALSE(firstRef) << "the old copy is gone";
  StepSeconds(1.0f);
  EXPECT_LE(Anchor(pizza).y, kFloorY);
}

TEST_F(PizzaItemTest, APizzaGoesIntoAnOpenOvenAndBakesWhileTheDoorIsShut) {
  OvenController* oven = MakeOven({0, 0}, true);
  Step();
  pizza->CreatePizza(MakeGamePizza(2), spawn);
  StepSeconds(1.0f);
  Drop(pizza, {0.3f, 0.1f});
  ASSERT_EQ(oven->foodAttached.get(), pizza);
  EXPECT_TRUE(oven->isPizza);
  EXPECT_EQ(pizza->transform().parent(), oven->zonaItems.get());
  EXPECT_NEAR(Anchor(pizza).x, oven->snapPoint->position().x, 1e-4f);
  EXPECT_NE(Record(*pizza), "");
  oven->OnPress();  // shut
  EXPECT_FALSE(pizza->GetComponent<Collider2D>()->enabled());
  StepSeconds(3.0f);
  // Despite its name this is the holder's own renderer, not the copy's. Baking tints the holder
  // and the toppings alike and leaves the copy's root white.
  const SpriteRenderer* base = pizza->itemsIngredientes->gameObject().GetComponent<SpriteRenderer>();
  EXPECT_NEAR(base->color.r, CookedChannel(1, 3.0f), 0.01f);
  for (Transform* topping : Copy()->children())
    EXPECT_EQ(topping->gameObject().GetComponent<SpriteRenderer>()->color, base->color);
  EXPECT_EQ(pizza->srNewPizza->color, Color::White()) << "the copy's own picture is left as it is";
  EXPECT_EQ(pizza->sr->sortingOrder, oven->sr->sortingOrder);
  // OnPress is called directly, so no collider is involved. Taking the pizza out must clear both
  // ends of the link, the oven's and the pizza's.
  oven->OnPress();  // open, take it out
  pizza->OnPress();
  EXPECT_FALSE(oven->foodAttached);
  EXPECT_FALSE(pizza->ovenController);
}

TEST_F(PizzaItemTest, AClosedOvenDoesNotTakeThePizza) {
  OvenController* oven = MakeOven({0, 0}, false);
  Step();
  pizza->CreatePizza(MakeGamePizza(1), spawn);
  // The same drop point as in the open oven's test, so the refusal comes from the door and not
  // from the distance.
  Drop(pizza, {0.3f, 0.1f});
  EXPECT_FALSE(oven->foodAttached);
  EXPECT_EQ(pizza->transform().parent(), kitchen.items);
}

TEST_F(PizzaItemTest, AMissingPizzaOrSpawnPointIsSkippedWithALogLine) {
  Step();
  pizza->CreatePizza(nullptr, spawn);
  // Each call lacks a different argument and logs once, which makes the two lines counted below.
  pizza->CreatePizza(MakeGamePizza(1), nullptr);
  EXPECT_FALSE(pizza->gameObject().activeSelf());
  EXPECT_EQ(LogCount("pizza: no pizza, spawn point or ingredients holder; nothing shown"), 2);
}

}  // namespace
}  // namespace casita::test
