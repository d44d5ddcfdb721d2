// Pointer events: the topmost collider gets the press, events bubble to the nearest handler,
// drag comes every frame while held, click only when released over the pressed object.
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// Counts each pointer event it receives. The tests here rely on an object handling just those
// events whose hooks it overrides.
struct Touchable : Behaviour {
  CASITA_COMPONENT(Touchable)
  int presses = 0, drags = 0, releases = 0, clicks = 0;
  void OnPress() override { ++presses; }
  void OnDrag() override { ++drags; }
  void OnRelease() override { ++releases; }
  void OnClick() override { ++clicks; }
};

// Its release moves it under `into` (which may be inactive), as an item put away does.
struct PutAway : Behaviour {
  CASITA_COMPONENT(PutAway)
  Ref<Transform> into;
  void OnPress() override {}
  void OnRelease() override {
    // The move happens while the release is being delivered, before it is settled who gets the
    // click.
    if (into) transform().SetParent(into.get(), true);
  }
};

// Leaves release and click unhandled, so both must look further up the hierarchy.
struct PressOnly : Behaviour {
  CASITA_COMPONENT(PressOnly)
  int presses = 0;
  void OnPress() override { ++presses; }
};

}  // namespace

class PointerTest : public TestWorld {
 protected:
  // The renderer is given no sprite; it is there because its layer and order rank the collider on
  // the same object.
  GameObject* Box(const std::string& name, Vec3 pos, int order, Transform* parent = nullptr) {
    GameObject* go = Make(name, pos, parent);
    go->AddComponent<BoxCollider2D>()->size = {2, 2};
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return go;
  }
};

TEST_F(PointerTest, TopmostOfTwoOverlappingCollidersGetsThePress) {
  struct Case {
    int orderA, orderB;
    const char* layerA;
    const char* layerB;
    bool aWins;
  } cases[] = {
      {5, 3, "Default", "Default", true},
      {3, 5, "Default", "Default", false},
      {0, 50, "Foreground", "Default", true},  // the layer counts before the order
  };
  for (const Case& c : cases) {
    GameObject* a = Box("a", {0, 0, 0}, c.orderA);
    GameObject* b = Box("b", {0.5f, 0, 0}, c.orderB);
    a->GetComponent<SpriteRenderer>()->sortingLayerName = c.layerA;
    b->GetComponent<SpriteRenderer>()->sortingLayerName = c.layerB;
    auto* ta = a->AddComponent<Touchable>();
    auto* tb = b->AddComponent<Touchable>();
    // With each box centred on its object, `a` spans x -1 to 1 and `b` -0.5 to 1.5, so 0.25 lies
    // in both.
    TapWorld({0.25f, 0, 0});
    EXPECT_EQ(ta->presses, c.aWins ? 1 : 0) << c.orderA << " vs " << c.orderB;
    EXPECT_EQ(tb->presses, c.aWins ? 0 : 1) << c.orderA << " vs " << c.orderB;
    Destroy(a);
    Destroy(b);
    // The flush must remove this pair before the next case, or its colliders would still lie under
    // the same tap.
    Step();
  }
}

TEST_F(PointerTest, SameOrderTiesGoToTheNearerThenTheLaterObject) {
  GameObject* far = Box("far", {0, 0, 1}, 0);
  GameObject* near = Box("near", {0, 0, -1}, 0);
  auto* tf = far->AddComponent<Touchable>();
  auto* tn = near->AddComponent<Touchable>();
  TapWorld({0, 0, 0});
  EXPECT_EQ(tn->presses, 1);
  EXPECT_EQ(tf->presses, 0);
  // `near` was made after `far`, so with z equal it is the later one. If the earlier object won
  // the tie, its count would stay at 1.
  near->transform().SetPosition({0, 0, 1});  // same z now: the later in the hierarchy wins
  TapWorld({0, 0, 0});
  EXPECT_EQ(tn->presses, 2);
}

TEST_F(PointerTest, ChildWithoutHandlerBubblesToParentThatHandlesIt) {
  // The parent has no collider of its own, so bubbling from the child is the only way a tap can
  // reach it.
  GameObject* parent = Make("parent");
  auto* t = parent->AddComponent<Touchable>();
  Box("child", {3, 0, 0}, 0, &parent->transform());
  TapWorld({3, 0, 0});
  EXPECT_EQ(t->presses, 1);
  EXPECT_EQ(t->clicks, 1);
}

TEST_F(PointerTest, EachEventGoesToTheNearestObjectWithAHandlerForIt) {
  GameObject* parent = Make("parent");
  auto* t = parent->AddComponent<Touchable>();
  GameObject* child = Box("child", {3, 0, 0}, 0, &parent->transform());
  auto* p = child->AddComponent<PressOnly>();
  TapWorld({3, 0, 0});
  EXPECT_EQ(p->presses, 1);  // the child takes the press...
  EXPECT_EQ(t->presses, 0);
  EXPECT_EQ(t->releases, 1);  // ...and the release and click bubble up
  EXPECT_EQ(t->clicks, 1);
}

TEST_F(PointerTest, AReleaseThatPutsTheObjectOutOfSightIsNoClickOnItsNewHolder) {
  for (bool holderShown : {false, true}) {
    SCOPED_TRACE(holderShown);
    GameObject* holder = Make("holder");
    auto* t = holder->AddComponent<Touchable>();
    GameObject* inside = Make("inside", {}, &holder->transform());
    inside->SetActive(holderShown);
    GameObject* cup = Box("cup", {3, 0, 0}, 0);
    cup->AddComponent<PutAway>()->into = &inside->transform();
    TapWorld({3, 0, 0});
    // Shows that the release did reach the cup, so the zero counts below are not those of a tap
    // that missed.
    EXPECT_EQ(cup->transform().parent(), &inside->transform());
    // The release went to the cup, where it started, and does not go on to the ancestors the cup
    // gained during it.
    EXPECT_EQ(t->releases, 0);
    // The click is looked for from the cup's new place: the cup and `inside` have no click
    // handler, so it climbs to the holder. With `inside` inactive the cup is hidden too, and
    // nobody is clicked.
    EXPECT_EQ(t->clicks, holderShown ? 1 : 0) << "the click follows the object only while it can be seen";
    // The cup is now a descendant of the holder and goes with it, leaving the next round an empty
    // scene.
    world->Destroy(holder);
    Step();
  }
}

TEST_F(PointerTest, DragEveryFrameWhileHeldAndNoClickWhenReleasedAway) {
  GameObject* a = Box("a", {0, 0, 0}, 0);
  auto* t = a->AddComponent<Touchable>();
  PointerDownWorld({0, 0, 0});
  Step();
  EXPECT_EQ(t->presses, 1);
  EXPECT_EQ(t->drags, 0);
  for (int i = 1; i <= 5; ++i) {
    PointerMoveWorld({i * 1.0f, 0, 0});
    Step();
  }
  Step(2);  // held without moving still drags
  // Five frames with a move and two without make 7; the press frame adds none. From x = 2 on the
  // pointer is outside the box, so drags follow the pressed object, not what lies under the
  // pointer.
  EXPECT_EQ(t->drags, 7);
  PointerUpWorld({5, 0, 0});
  Step();
  EXPECT_EQ(t->releases, 1);
  EXPECT_EQ(t->clicks, 0);
}

TEST_F(PointerTest, QuickTapBetweenFramesIsNotLostAndInactiveObjectsAreIgnored) {
  GameObject* a = Box("a", {0, 0, 0}, 0);
  auto* t = a->AddComponent<Touchable>();
  PointerDownWorld({0, 0, 0});
  // Down and up both arrive before any frame runs, so looking only at the button's state at the
  // next frame would miss the tap.
  PointerUpWorld({0, 0, 0});
  Step(2);
  EXPECT_EQ(t->presses, 1);
  EXPECT_EQ(t->clicks, 1);
  a->SetActive(false);
  TapWorld({0, 0, 0});
  a->SetActive(true);
  EXPECT_EQ(t->presses, 1);
  // Here the object and its Touchable stay active and only the collider is off, which is enough to
  // make it untouchable.
  a->GetComponent<BoxCollider2D>()->SetEnabled(false);
  TapWorld({0, 0, 0});
  EXPECT_EQ(t->presses, 1);
}

TEST_F(PointerTest, UIElementsComeFirstAndAReleaseOnAChildOfThePressedElementClicks) {
  GameObject* button = Make("button");
  auto* t = button->AddComponent<Touchable>();
  GameObject* label = Make("label", {}, &button->transform());
  GameObject* elsewhere = Make("elsewhere");
  GameObject* under = Box("world", {0, 0, 0}, 99);
  auto* tw = under->AddComponent<Touchable>();
  GameObject* hit = button;
  // `hit` is captured by reference, so assigning to it later redirects the next raycast.
  world->uiRaycast = [&](Vec2) { return hit; };
  PointerDownWorld({0, 0, 0});
  Step();
  hit = label;  // the finger slid onto the button's own label
  PointerUpWorld({0, 0, 0});
  Step();
  EXPECT_EQ(t->presses, 1);
  EXPECT_EQ(t->clicks, 1);
  EXPECT_EQ(tw->presses, 0);  // the UI covered the world object
  hit = button;
  PointerDownWorld({0, 0, 0});
  Step();
  hit = elsewhere;
  PointerUpWorld({0, 0, 0});
  Step();
  // The release still goes to the pressed button, although the pointer is over an unrelated
  // element; only the click is withheld.
  EXPECT_EQ(t->releases, 2);
  EXPECT_EQ(t->clicks, 1);
  // The world belongs to the fixture and outlives this body, so the lambda must go before the
  // local `hit` it refers to.
  world->uiRaycast = nullptr;
}

TEST_F(PointerTest, ColliderShapesFollowTheTransform) {
  GameObject* go = Make("poly", {2, 1, 0});
  go->transform().SetLocalEulerAngles({0, 0, 90});
  go->transform().SetLocalScale({2, 1, 1});
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}};  // 1 x 0.5, scaled to 2 x 0.5, turned
  EXPECT_TRUE(poly->OverlapPoint({1.8f, 2.5f}));  // local (0.75, 0.2)
  // Less the position this is (0.5, 0.5), turned back (0.5, -0.5), unscaled (0.25, -0.5): below
  // the polygon's lower edge.
  EXPECT_FALSE(poly->OverlapPoint({2.5f, 1.5f}));
  auto* circle = Make("c", {-3, 0, 0})->AddComponent<CircleCollider2D>();
  circle->radius = 1;
  EXPECT_TRUE(circle->OverlapPoint({-3.7f, 0.7f}));
  // The offsets (-0.7, 0.7) and (-0.8, 0.8) are about 0.99 and 1.13 from the centre. Both lie
  // within the circle's bounding square, so only a true distance test tells them apart.
  EXPECT_FALSE(circle->OverlapPoint({-3.8f, 0.8f}));
}

TEST_F(PointerTest, PolygonFittedToOpaquePixels) {
  auto tex = Texture::Create(100, 100, Color::Clear());
  for (int y = 20; y < 60; ++y)  // an opaque block: x 10..49, rows 20..59 from the top
    for (int x = 10; x < 50; ++x) tex->rgba[(y * 100 + x) * 4 + 3] = 255;
  auto sprite = Sprite::Create(tex, {0.5f, 0.5f}, 100);
  // Built without a GameObject, so it is asked about local points only.
  PolygonCollider2D poly;
  poly.FitToSprite(*sprite);
  ASSERT_GE(poly.points.size(), 4u);
  // Pivot at the centre: x from -0.4 to 0.0, y from -0.1 to 0.3.
  EXPECT_TRUE(poly.ContainsLocal({-0.2f, 0.1f}));
  EXPECT_FALSE(poly.ContainsLocal({0.1f, 0.1f}));
  // Pixel rows count downwards and local y upwards: row 20 gives (50 - 20) / 100 = 0.3. Without
  // that flip the block would span y -0.3 to 0.1 and hold this point.
  EXPECT_FALSE(poly.ContainsLocal({-0.2f, -0.2f}));
}

}  // namespace casita::test
