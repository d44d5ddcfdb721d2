// The UI's hit test: the top canvas and the later sibling win, elements that do not take the
// pointer are passed through, UI comes before the world's colliders, pointer enter and exit
// reach UI objects, and rectangles follow anchors, pivots and the canvas's scale.
#include <gtest/gtest.h>

#include <string>

#include "UIFixture.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita::test {

// Each entry carries the object's name, so the log shows which object got the event as well as the
// order of enter and exit.
struct HoverLog : Behaviour {
  CASITA_COMPONENT(HoverLog)
  std::vector<std::string> events;
  void OnPointerEnter() override { events.push_back("enter " + gameObject().name); }
  void OnPointerExit() override { events.push_back("exit " + gameObject().name); }
};

namespace {

class RaycastTest : public UITest {
 protected:
  // Square() covers 400 to 600 on both axes when its parent's corner is at the screen's origin,
  // which puts this point in the middle.
  static constexpr Vec2 kSpot{500, 500};  // inside every overlapping square below
  // A miss becomes the text "none", so tests compare names without handling a null object, and a
  // failure prints what was hit instead.
  std::string HitName(Vec2 at = kSpot) const {
    GameObject* go = HitAt(at);
    return go ? go->name : "none";
  }
  Image* Square(const std::string& name, GameObject* parent) { return MakeImage(name, parent, {400, 400}, {200, 200}); }
};

TEST_F(RaycastTest, TheTopCanvasWinsWhateverTheHierarchy) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 5);
  // The squares are made in the opposite order to their canvases, so the order of creating
  // elements cannot explain the result. Lowering High to -1 then lets Low win although it comes
  // earlier in the hierarchy, which shows that sortingOrder is compared first.
  Square("OnHigh", high);
  Square("OnLow", low);
  EXPECT_EQ(HitName(), "OnHigh");
  high->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitName(), "OnLow");
  low->GetComponent<Canvas>()->sortingOrder = -1;  // a tie: the later canvas in the hierarchy
  EXPECT_EQ(HitName(), "OnHigh");
  // With the orders still tied at -1, moving High to the front makes Low the later canvas, so the
  // winner changes with no change of sortingOrder.
  high->transform().SetAsFirstSibling();
  EXPECT_EQ(HitName(), "OnLow");
}

TEST_F(RaycastTest, InsideACanvasTheLaterElementWins) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* first = Square("First", canvas);
  Image* child = Square("ChildOfFirst", &first->gameObject());
  // Square() places the child 400 units from its parent's corner, which would put it at 800 to
  // 1000 and away from kSpot.
  child->GetComponent<RectTransform>()->anchoredPosition = {0, 0};  // over its parent exactly
  Square("Second", canvas);
  EXPECT_EQ(HitName(), "Second");  // drawn after the first and everything under it
  // The three are First, its child and Second. The canvas object, which has no graphic, is not
  // among them.
  EXPECT_EQ(UISystem::RaycastAll(*world, kSpot).size(), 3u);
  // The child moves along with its parent, and being drawn after it, is the one hit.
  first->transform().SetAsLastSibling();
  EXPECT_EQ(HitName(), "ChildOfFirst");
}

TEST_F(RaycastTest, ElementsThatDoNotTakeThePointerArePassedThrough) {
  GameObject* canvas = MakeCanvas("Canvas");
  Square("Below", canvas);
  Image* top = Square("Top", canvas);
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"raycastTarget off", [&] { top->raycastTarget = false; }, [&] { top->raycastTarget = true; }},
      {"image disabled", [&] { top->SetEnabled(false); }, [&] { top->SetEnabled(true); }},
      {"object inactive", [&] { top->gameObject().SetActive(false); }, [&] { top->gameObject().SetActive(true); }},
      {"scaled flat", [&] { top->transform().SetLocalScale({0, 1, 1}); }, [&] { top->transform().SetLocalScale({1, 1, 1}); }},
  };
  for (const auto& c : cases) {
    // Checked before each change, so a previous case that was not fully undone stops the test here
    // instead of spoiling the cases after it.
    ASSERT_EQ(HitName(), "Top");
    c.change();
    EXPECT_EQ(HitName(), "Below") << c.what;
    c.undo();
  }
  // Disabling the canvas component takes out both squares together, though their own objects and
  // images stay enabled.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitName(), "none");
}

TEST_F(RaycastTest, AButtonWithoutAGraphicTakesThePointerOverItsRectangle) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* area = MakeUI("Area", canvas, {400, 400}, {200, 200});
  area->AddComponent<Button>();
  EXPECT_EQ(HitName(), "Area");
  // One pixel left of the area's edge at x 400, so the button takes its rectangle and not the
  // whole canvas.
  EXPECT_EQ(HitName({399, 500}), "none");
}

TEST_F(RaycastTest, UIComesBeforeTheWorldsColliders) {
  // The collider is put under kSpot through the camera, and the first check proves that it can be
  // hit there. Otherwise the panel's later win would say nothing about UI coming first.
  GameObject* thing = Make("Thing", camera->ScreenToWorldPoint({kSpot.x, kSpot.y, 0}));
  thing->AddComponent<BoxCollider2D>()->size = {1, 1};
  EXPECT_EQ(world->HitTest(kSpot), thing);
  GameObject* canvas = MakeCanvas("Canvas");
  Image* panel = Square("Panel", canvas);
  EXPECT_EQ(world->HitTest(kSpot), &panel->gameObject());
  EXPECT_EQ(world->HitTest({kSpot.x + 30, kSpot.y - 30}), &panel->gameObject());
  panel->raycastTarget = false;
  EXPECT_EQ(world->HitTest(kSpot), thing);
}

TEST_F(RaycastTest, PointerEnterAndExitReachUIObjects) {
  GameObject* canvas = MakeCanvas("Canvas");
  // A and B share the edge at x 100. The three moves go to the middle of A, the middle of B and
  // then empty screen, with a frame after each so that every stop is seen.
  Image* a = MakeImage("A", canvas, {0, 0}, {100, 100});
  Image* b = MakeImage("B", canvas, {100, 0}, {100, 100});
  auto* logA = a->gameObject().AddComponent<HoverLog>();
  auto* logB = b->gameObject().AddComponent<HoverLog>();
  PointerMoveScreen({50, 50});
  Step();
  PointerMoveScreen({150, 50});
  Step();
  PointerMoveScreen({500, 500});
  Step();
  EXPECT_EQ(logA->events, (std::vector<std::string>{"enter A", "exit A"}));
  EXPECT_EQ(logB->events, (std::vector<std::string>{"enter B", "exit B"}));
}

TEST_F(RaycastTest, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* bar = MakeUI("Bar", canvas, {0, 0}, {400, 40});
  auto* rt = bar->GetComponent<RectTransform>();
  // Centre anchors and pivot put the bar's middle at (960, 540), so it covers x 760 to 1160 and y
  // 520 to 560. Turned by 90 degrees it covers x 940 to 980 and y 340 to 740, and the two test
  // points swap results.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  bar->AddComponent<Image>();
  EXPECT_EQ(HitName({960 + 150, 540}), "Bar");
  EXPECT_EQ(HitName({960, 540 + 150}), "none");
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now standing upright
  EXPECT_EQ(HitName({960 + 150, 540}), "none");
  EXPECT_EQ(HitName({960, 540 + 150}), "Bar");
  // The scale works along the bar's own length, which now points up: 400 becomes 200, so it spans
  // y 440 to 640. A point 150 above the middle misses and one 90 above still hits.
  bar->transform().SetLocalScale({0.5f, 1, 1});
  EXPECT_EQ(HitName({960, 540 + 150}), "none");
  EXPECT_EQ(HitName({960, 540 + 90}), "Bar");
}

struct Placement {
  const char* what;
  int screenW, screenH;
  // The cases below fill these by position, so the order of the five vectors matters: swapping two
  // would still compile.
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect expected;  // screen pixels
};

TEST_F(RaycastTest, RectanglesFollowAnchorsPivotAndTheCanvasScale) {
  // A size is the span between the anchors plus sizeDelta. Stretched with margins: 1920 - 40 =
  // 1880 wide and 1080 - 60 = 1020 high, centred, so it starts at (20, 30). At 1280x720 the scale
  // is 2/3: the right edge is 1280 - 20 = 1260, the width 150 becomes 100, and x is 1160.
  const Placement cases[] = {
      {"centred", 1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"top-right corner, pivot there", 1920, 1080, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1800, 1010, 100, 50}},
      {"stretched with margins", 1920, 1080, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1880, 1020}},
      {"bottom strip", 1920, 1080, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10, 1920, 80}},
      // A 4:3 screen keeps 1080 canvas units of height: the canvas is 1440 wide.
      {"top-right on 4:3", 1440, 1080, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1320, 1010, 100, 50}},
      // A smaller window scales everything by 720/1080.
      {"top-right at 1280x720", 1280, 720, {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {150, 90}, {1160, 640, 100, 60}},
      {"centred on 21:9", 2520, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1160, 490, 200, 100}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeUI("Box", canvas, {}, {});
  auto* rt = go->GetComponent<RectTransform>();
  for (const Placement& c : cases) {
    // No frame runs between changing the screen and reading the rectangle, so ScreenRect() has to
    // work from the current Screen values.
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchored;
    rt->sizeDelta = c.sizeDelta;
    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
  }
}

// An expanding canvas keeps the whole 1920x1080 reference rectangle on every screen, as the main
// camera keeps its view: narrower screens keep the width, wider ones the height.
TEST_F(RaycastTest, AnExpandingCanvasKeepsTheWholeReferenceOnTheScreen) {
  // The scale is the smaller of width / 1920 and height / 1080. For 1440x1080 that is 0.75, giving
  // 1440 x 810 with (1080 - 810) / 2 = 135 pixels left below. For 3440x1440 it is 4/3, giving 2560
  // x 1440 with 440 pixels left at each side.
  struct Case {
    int screenW, screenH;
    Rect expected;  // the reference rectangle, centred, in screen pixels
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},    {1440, 1080, {0, 135, 1440, 810}}, {2520, 1080, {300, 0, 1920, 1080}},
      {1024, 768, {0, 96, 1024, 576}},     {3440, 1440, {440, 0, 2560, 1440}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<Canvas>()->screenMatchMode = CanvasScreenMatchMode::Expand;
  auto* rt = MakeUI("Reference", canvas, {}, {1920, 1080})->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  for (const Case& c : cases) {
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    const Rect r = rt->ScreenRect();
    const std::string what = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << what;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << what;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << what;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << what;
  }
}

TEST_F(RaycastTest, ChildrenAreAnchoredInsideTheirParentAndTheTransformOffsetsThem) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeUI("Panel", canvas, {100, 100}, {800, 600});
  GameObject* child = MakeUI("Child", panel, {0, 0}, {100, 100});
  auto* rt = child->GetComponent<RectTransform>();
  // The panel covers x 100 to 900 and y 100 to 700, so its lower-right corner is (900, 100). With
  // the pivot on the same corner, the child extends left and up from there and starts at x 800.
  rt->anchorMin = rt->anchorMax = {1, 0};  // the panel's lower-right corner
  rt->pivot = {1, 0};
  EXPECT_EQ(rt->ScreenRect(), (Rect{800, 100, 100, 100}));
  child->transform().SetLocalPosition({-50, 25, 0});  // an animation's offset, in canvas units
  EXPECT_EQ(rt->ScreenRect(), (Rect{750, 125, 100, 100}));
  // Distances from (100, 100) are halved: x 750 becomes 100 + 650 / 2 = 425, y 125 becomes 100 +
  // 25 / 2 = 112.5, and the size drops to 50.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // scaled about the panel's pivot (its corner)
  EXPECT_EQ(rt->ScreenRect(), (Rect{425, 112.5f, 50, 50}));
  // A plain object in between fills its parent.
  GameObject* plain = world->CreateObject("Plain", &panel->transform());
  // The scaled panel now covers x 100 to 500 and y 100 to 400. The second point, (600, 500), lies
  // outside that but inside the panel's unscaled area, so it shows that the plain object follows
  // its parent's scale.
  EXPECT_TRUE(UIContainsScreenPoint(*plain, {150, 150}));
  EXPECT_FALSE(UIContainsScreenPoint(*plain, {600, 500}));
}

}  // namespace
}  // namespace casita::test
