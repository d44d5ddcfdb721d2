// Which of two overlapping sprites is drawn on top: sorting layer, then sorting order, then
// farther z first, then hierarchy order; swapping the deciding key swaps the picture.
#include "RenderFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"

namespace casita::test {
namespace {

class SortingTest : public RenderTest {
 protected:
  // Red at x = -0.5 and blue at x = +0.5, overlapping between -0.0 and 0.0 +- 0.5.
  void MakePair() {
    red = AddSprite("Red", {-0.5f, 0}, SolidSprite(kRed, 200, 200));
    blue = AddSprite("Blue", {0.5f, 0}, SolidSprite(kBlue, 200, 200));
  }
  Rgb Overlap() const { return At({0, 0.2f}); }
  SpriteRenderer* red = nullptr;
  SpriteRenderer* blue = nullptr;
};

struct KeyCase {
  const char* name;
  void (*raiseRed)(SpriteRenderer& red, SpriteRenderer& blue);  // sets keys so that red is on top
};

// Each case puts red above blue by one key while keeping the keys before it equal; the mirror
// of the same setting must put blue on top.
const KeyCase kKeys[] = {
    {"sorting order", [](SpriteRenderer& r, SpriteRenderer& b) { r.sortingOrder = 5; b.sortingOrder = 2; }},
    {"sorting layer beats order",
     [](SpriteRenderer& r, SpriteRenderer& b) {
       r.sortingLayerName = "Foreground"; r.sortingOrder = -50;
       b.sortingLayerName = "Default"; b.sortingOrder = 50;
     }},
    {"nearer z on top",
     [](SpriteRenderer& r, SpriteRenderer& b) {
       Vec3 p = r.transform().position(); p.z = -1; r.transform().SetPosition(p);
       p = b.transform().position(); p.z = 1; b.transform().SetPosition(p);
     }},
    {"later in the hierarchy on top", [](SpriteRenderer& r, SpriteRenderer&) { r.transform().SetAsLastSibling(); }},
};

TEST_F(SortingTest, DecidingKeyPutsItsSpriteOnTop) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    MakePair();
    c.raiseRed(*red, *blue);
    DrawFrame();
    EXPECT_TRUE(Near(Overlap(), Expect(kRed)));
    // Both stay whole outside the overlap.
    EXPECT_TRUE(Near(At({-1.3f, 0}), Expect(kRed)));
    EXPECT_TRUE(Near(At({1.3f, 0}), Expect(kBlue)));
    world->DestroyImmediate(&red->gameObject());
    world->DestroyImmediate(&blue->gameObject());
  }
}

TEST_F(SortingTest, SwappingSortingOrdersSwapsTheSprites) {
  MakePair();
  red->sortingOrder = 1;
  blue->sortingOrder = 2;
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kBlue)));
  std::swap(red->sortingOrder, blue->sortingOrder);
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kRed)));
}

TEST_F(SortingTest, ContentLayerAddedLaterDrawsInFrontOfTheBuiltInOnes) {
  SortingLayers::Add("Front Of All");
  MakePair();
  red->sortingLayerName = "Front Of All";
  blue->sortingLayerName = "UI";
  blue->sortingOrder = 1000;
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kRed)));
}

TEST_F(SortingTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
  MakePair();
  blue->sortingOrder = 1;
  blue->SetEnabled(false);
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kRed)));
  blue->SetEnabled(true);
  blue->gameObject().SetActive(false);
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kRed)));
  blue->gameObject().SetActive(true);
  DrawFrame();
  EXPECT_TRUE(Near(Overlap(), Expect(kBlue)));
}

}  // namespace
}  // namespace casita::test
