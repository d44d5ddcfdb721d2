// Small view behaviours: a decoration drawn at its parent's order, the scale by screen shape,
// and the timed removal on the first frame past its duration.
#include <gtest/gtest.h>

#include "household/DestroyInSeconds.h"
#include "household/ResizeByAR.h"
#include "household/SetSortingoOrderAsSrParent.h"
#include "items/HouseFixture.h"

namespace casita::test {
namespace {

// Drives small view components on bare objects in the house world: each test builds its objects,
// advances frames with Step and reads back the sorting order, the scale or whether the object
// still exists. Screen size is static state shared by the tests, so the fixture puts it back after
// each one.
class ViewBehaviourTest : public HouseWorld {
 protected:
  ~ViewBehaviourTest() override {
    Screen::width = Screen::kReferenceWidth;
    Screen::height = Screen::kReferenceHeight;
  }
};

// The bow starts at 5, so reading 37 proves a copy from the cup; the later change to 100 proves
// the copy is repeated, not made once at start.
TEST_F(ViewBehaviourTest, ADecorationFollowsItsParentsOrderEveryFrame) {
  GameObject* cup = Make("Cup");
  auto* cupSr = cup->AddComponent<SpriteRenderer>();
  cupSr->sortingOrder = 37;
  GameObject* bow = Make("Bow", {}, &cup->transform());
  auto* bowSr = bow->AddComponent<SpriteRenderer>();
  bowSr->sortingOrder = 5;
  bow->AddComponent<SetSortingoOrderAsSrParent>();
  Step();
  EXPECT_EQ(bowSr->sortingOrder, 37);
  cupSr->sortingOrder = 100;
  Step();
  EXPECT_EQ(bowSr->sortingOrder, 100);
}

// The holder has no SpriteRenderer, so there is no order to copy and the bow's own 5 must survive.
TEST_F(ViewBehaviourTest, ADecorationWithoutAParentPictureKeepsItsOwnOrder) {
  GameObject* holder = Make("Holder");
  GameObject* bow = Make("Bow", {}, &holder->transform());
  auto* bowSr = bow->AddComponent<SpriteRenderer>();
  bowSr->sortingOrder = 5;
  bow->AddComponent<SetSortingoOrderAsSrParent>();
  Step(2);
  EXPECT_EQ(bowSr->sortingOrder, 5);
}

struct ShapeCase {
  const char* name;
  int width, height;
  float scale;
};

class ScreenShape : public ViewBehaviourTest, public ::testing::WithParamInterface<ShapeCase> {};

// The ratio is height over width, and t is held within 0 to 1: 2520 by 1080 gives 0.4286, below
// the 0.4737 of nineteen by nine, and stays at 1.2, while a square gives 1 and stays at 1.0.
TEST_P(ScreenShape, ScaleGoesFromOnePointTwoAtNineteenByNineToOneAtFourByThree) {
  const ShapeCase& c = GetParam();
  Screen::width = c.width;
  Screen::height = c.height;
  GameObject* go = Make("Panel");
  // Starting from 3 shows that the scale is replaced, not multiplied: two to one must end at
  // 1.181, not 3.54.
  go->transform().SetLocalScale({3, 3, 3});
  go->AddComponent<ResizeByAR>();
  Step();
  EXPECT_NEAR(go->transform().localScale().x, c.scale, 1e-3f);
  EXPECT_NEAR(go->transform().localScale().y, c.scale, 1e-3f);
  EXPECT_NEAR(go->transform().localScale().z, c.scale, 1e-3f);
  // Measured once: a later change of screen leaves it.
  Screen::width = Screen::height;
  // The screen is now square, so measuring again would pull any larger scale down to 1.0.
  Step();
  EXPECT_NEAR(go->transform().localScale().x, c.scale, 1e-3f);
}

// r = 0.5: t = (0.5 - 0.47368422) / 0.27631578 = 0.0952, s = 1.2 - 0.2 t = 1.181.
INSTANTIATE_TEST_SUITE_P(View, ScreenShape,
                         ::testing::Values(ShapeCase{"twoToOne", 2000, 1000, 1.181f},
                                           ShapeCase{"nineteenByNine", 1900, 900, 1.2f},
                                           ShapeCase{"widerStill", 2520, 1080, 1.2f},
                                           ShapeCase{"sixteenByNine", 1920, 1080, 1.2f - 0.2f * (0.5625f - 0.47368422f) / 0.27631578f},
                                           ShapeCase{"fourByThree", 1600, 1200, 1.0f},
                                           ShapeCase{"square", 1000, 1000, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewBehaviourTest, TimedRemovalHappensOnTheFirstFramePastTheDuration) {
  dt = 0.25f;  // exact in binary: the frame at 1.5 s is not yet past it
  GameObject* puff = Make("Puff");
  puff->AddComponent<DestroyInSeconds>();
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  Ref<GameObject> ref = puff;
  Step();  // its first frame: the clock starts
  Step(6);  // 1.5 s later
  EXPECT_TRUE(ref) << "at exactly the duration it is still there";
  Step();
  EXPECT_FALSE(ref) << "gone at the first frame after it";
}

TEST_F(ViewBehaviourTest, TimedRemovalAtSixtyFramesASecondAndAShorterDuration) {
  GameObject* longer = Make("Longer");
  longer->AddComponent<DestroyInSeconds>();
  GameObject* shorter = Make("Shorter");
  Add<DestroyInSeconds>(shorter, [](DestroyInSeconds& d) { d.duration = 0.5f; });
  Ref<GameObject> a = longer, b = shorter;
  Step(30);  // 29 frames since the first: 0.483 s
  EXPECT_TRUE(b);
  // 32 frames in all, 31 since the clock started: 0.517 s, just past 0.5.
  Step(2);
  EXPECT_FALSE(b);
  // Takes off the 32 frames already run and one more, so the longer one is checked shortly before
  // its 1.5 s; the three frames after that carry it past.
  StepSeconds(1.5f - 32 * dt - dt);
  EXPECT_TRUE(a);
  Step(3);
  EXPECT_FALSE(a);
}

}  // namespace
}  // namespace casita::test
