// Where a sprite lands: pivot and pixels per unit, a rotated and scaled parent, flips, and the
// tint. Expected places are worked out by hand, not with the engine's own transform maths.
#include "RenderFixture.h"

namespace casita::test {
namespace {

class PlacementTest : public RenderTest {};

struct PivotCase {
  const char* name;
  Vec2 pivot;
  float ppu;
  Vec2 inside;   // world points that must show the sprite
  Vec2 outside;  // and one just past its edge
};

// A 100x100 sprite at the origin.
const PivotCase kPivots[] = {
    {"centre, 100 ppu covers -0.5..0.5", {0.5f, 0.5f}, 100, {0.45f, -0.45f}, {0.55f, 0}},
    {"bottom-left, 100 ppu covers 0..1", {0, 0}, 100, {0.95f, 0.95f}, {-0.05f, 0.5f}},
    {"top-right, 50 ppu covers -2..0", {1, 1}, 50, {-1.95f, -1.95f}, {0.05f, -1}},
    {"bottom-centre, 200 ppu covers -0.25..0.25 x 0..0.5", {0.5f, 0}, 200, {0.2f, 0.45f}, {0, 0.55f}},
};

TEST_F(PlacementTest, PivotAndPixelsPerUnitPlaceTheSprite) {
  for (const PivotCase& c : kPivots) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* sr = AddSprite("S", {0, 0}, SolidSprite(kGreen, 100, 100, c.pivot, c.ppu));
    DrawFrame();
    EXPECT_TRUE(Near(At(c.inside), Expect(kGreen)));
    EXPECT_TRUE(Near(At(c.outside), Expect(kBackground)));
    world->DestroyImmediate(&sr->gameObject());
  }
}

TEST_F(PlacementTest, RotatedScaledChildLandsWhereItsWorldTransformSays) {
  // Parent at (2, 1), turned a quarter anticlockwise, scaled 2; child at local (1, 0), scaled
  // (1, 0.5). A 100x100 sprite split red | blue (1 x 1 units).
  GameObject* parent = Make("Parent", {2, 1, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  SpriteRenderer* child = AddSprite("Child", {}, SplitSprite(kRed, kBlue), 0, &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  child->transform().SetLocalScale({1, 0.5f, 1});
  DrawFrame();
  // Child centre: parent + rot90(1, 0) * 2 = (2, 3). Its local x runs along world +y (scaled 2),
  // its local y along world -x (scaled 0.5 * 2 = 1). So the sprite covers x 1.5..2.5,
  // y 2..4; the red (left) half is y 2..3, the blue half y 3..4.
  EXPECT_TRUE(Near(At({2, 2.5f}), Expect(kRed)));
  EXPECT_TRUE(Near(At({2, 3.5f}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({1.6f, 3.9f}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({2.4f, 2.1f}), Expect(kRed)));
  EXPECT_TRUE(Near(At({1.4f, 3}), Expect(kBackground)));   // past the narrow edge
  EXPECT_TRUE(Near(At({2.6f, 3}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({2, 4.1f}), Expect(kBackground)));   // past the long edge
  EXPECT_TRUE(Near(At({2, 1.9f}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({3, 1}), Expect(kBackground)));      // nothing at the unrotated place
}

TEST_F(PlacementTest, FlipMirrorsAboutThePivot) {
  SpriteRenderer* sr = AddSprite("S", {0, 0}, SplitSprite(kRed, kBlue));
  DrawFrame();
  const Rgb left = At({-0.3f, 0}), right = At({0.3f, 0});
  EXPECT_TRUE(Near(left, Expect(kRed)));
  EXPECT_TRUE(Near(right, Expect(kBlue)));
  sr->flipX = true;
  DrawFrame();
  EXPECT_EQ(At({-0.3f, 0}), right);
  EXPECT_EQ(At({0.3f, 0}), left);

  // A pivot at the left edge: flipping turns the sprite over to the other side of the pivot.
  sr->sprite->pivot = {0, 0.5f};
  sr->flipX = false;
  DrawFrame();
  EXPECT_TRUE(Near(At({0.8f, 0}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kBackground)));
  sr->flipX = true;
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.8f, 0}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-0.2f, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({0.5f, 0}), Expect(kBackground)));
}

TEST_F(PlacementTest, VisibilityFollowsTheFlippedPicture) {
  // Pivot at the left edge, just past the right edge of the view (x 9.6): flipped, the
  // picture turns back into the view and counts as visible.
  SpriteRenderer* sr = AddSprite("S", {9.7f, 0}, SolidSprite(kRed, 100, 100, {0, 0.5f}));
  DrawFrame();
  EXPECT_FALSE(sr->isVisible());
  sr->flipX = true;
  DrawFrame();
  EXPECT_TRUE(sr->isVisible());
  EXPECT_TRUE(Near(At({9.5f, 0}), Expect(kRed)));
}

TEST_F(PlacementTest, FlipYMirrorsTopAndBottom) {
  // Top half yellow, bottom half green.
  auto t = Texture::Create(100, 100, kGreen);
  const auto y = Texture::Create(100, 50, kYellow);
  std::copy(y->rgba.begin(), y->rgba.end(), t->rgba.begin());  // rows from the top
  SpriteRenderer* sr = AddSprite("S", {0, 0}, Sprite::Create(t));
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0.3f}), Expect(kYellow)));
  EXPECT_TRUE(Near(At({0, -0.3f}), Expect(kGreen)));
  sr->flipY = true;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0.3f}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({0, -0.3f}), Expect(kYellow)));
}

TEST_F(PlacementTest, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
  AddSprite("Back", {0, 0}, SolidSprite(kBlue, 300, 300), 0);
  SpriteRenderer* front = AddSprite("Front", {0, 0}, SolidSprite(Color::White()), 1);
  front->color = {1, 0, 0, 0.5f};
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), {128, 0, 127}));
  EXPECT_TRUE(Near(At({1.2f, 0}), Expect(kBlue)));
  front->color = {1, 1, 0, 0};  // fully transparent: nothing shows
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kBlue)));
}

TEST_F(PlacementTest, ChangedPixelsShowOnceTheVersionIsBumped) {
  SpriteRenderer* sr = AddSprite("S", {0, 0}, SolidSprite(kRed));
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kRed)));
  Texture& t = *sr->sprite->texture;
  const auto g = Texture::Create(t.width, t.height, kGreen);
  t.rgba = g->rgba;
  ++t.version;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kGreen)));
}

TEST_F(PlacementTest, CameraBackgroundAndPositionFrameTheView) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  AddSprite("S", {3, 2}, SolidSprite(kRed));
  camera->transform().SetPosition({3, 2, -10});  // the sprite is now at the centre of the screen
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(960, 540), Expect(kRed)));
  EXPECT_TRUE(Near(Pixel(10, 10), {51, 102, 153}));
}

}  // namespace
}  // namespace casita::test
