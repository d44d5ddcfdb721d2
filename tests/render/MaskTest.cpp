// Sprite masks: a VisibleOutsideMask sprite is cut where a mask's opaque area covers it, a
// VisibleInsideMask sprite shows only there, and masked sprites keep their place in the order.
#include "RenderFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"

namespace casita::test {
namespace {

class MaskTest : public RenderTest {
 protected:
  // A mask whose sprite is 200x200 pixels with only its left half opaque, centred at `at`:
  // it covers x at.x-1..at.x, y at.y-1..at.y+1.
  SpriteMask* AddMask(Vec3 at) {
    auto t = Texture::Create(200, 200, Color::White());
    for (int y = 0; y < 200; ++y)
      for (int x = 100; x < 200; ++x) t->rgba[(static_cast<std::size_t>(y) * 200 + x) * 4 + 3] = 0;
    GameObject* go = Make("Mask", at);
    auto* m = go->AddComponent<SpriteMask>();
    m->sprite = Sprite::Create(t);
    return m;
  }
};

struct InteractionCase {
  SpriteMaskInteraction interaction;
  Rgb underMask;     // at (-0.5, 0): the sprite under the mask's opaque half
  Rgb besideMask;    // at (0.5, 0): the sprite under the mask's transparent half
};

TEST_F(MaskTest, InteractionDecidesWhereTheSpriteShows) {
  const InteractionCase cases[] = {
      {SpriteMaskInteraction::None, Expect(kRed), Expect(kRed)},
      {SpriteMaskInteraction::VisibleOutsideMask, Expect(kBackground), Expect(kRed)},
      {SpriteMaskInteraction::VisibleInsideMask, Expect(kRed), Expect(kBackground)},
  };
  AddMask({0, 0});
  for (const InteractionCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.interaction));
    SpriteRenderer* sr = AddSprite("Cup", {0, 0}, SolidSprite(kRed, 300, 100));
    sr->maskInteraction = c.interaction;
    DrawFrame();
    EXPECT_TRUE(Near(At({-0.5f, 0}), c.underMask));
    EXPECT_TRUE(Near(At({0.5f, 0}), c.besideMask));
    // Beyond the mask sprite's bounds altogether.
    EXPECT_TRUE(Near(At({1.3f, 0}), c.interaction == SpriteMaskInteraction::VisibleInsideMask ? Expect(kBackground)
                                                                                              : Expect(kRed)));
    world->DestroyImmediate(&sr->gameObject());
  }
}

TEST_F(MaskTest, CutShowsWhatIsBehindAndLaterSpritesStayOnTop) {
  AddMask({0, 0});
  AddSprite("Wall", {0, 0}, SolidSprite(kBlue, 400, 400), 0);
  SpriteRenderer* cup = AddSprite("Cup", {0, 0}, SolidSprite(kRed, 300, 100), 1);
  cup->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  AddSprite("Label", {-0.5f, 0}, SolidSprite(kGreen, 20, 20), 2);
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.7f, 0}), Expect(kBlue)));   // cut: the wall shows through
  EXPECT_TRUE(Near(At({0.5f, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kGreen)));  // drawn after the masked cup
  EXPECT_TRUE(Near(At({-0.5f, 0.8f}), Expect(kBlue)));
}

TEST_F(MaskTest, MaskFollowsItsTransformAndCanBeSwitchedOff) {
  SpriteMask* mask = AddMask({0, 0});
  SpriteRenderer* cup = AddSprite("Cup", {0, 0}, SolidSprite(kRed, 600, 100));
  cup->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  mask->transform().SetPosition({2, 0, 0});  // now covers x 1..2
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({1.5f, 0}), Expect(kBackground)));
  mask->SetEnabled(false);
  DrawFrame();
  EXPECT_TRUE(Near(At({1.5f, 0}), Expect(kRed)));
  // With no mask at all, inside-only sprites have nowhere to show.
  cup->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  DrawFrame();
  EXPECT_TRUE(Near(At({1.5f, 0}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kBackground)));
}

TEST_F(MaskTest, TwoMasksCoverTheirUnion) {
  AddMask({0, 0});     // x -1..0
  AddMask({2.5f, 0});  // x 1.5..2.5
  SpriteRenderer* cup = AddSprite("Cup", {0.75f, 0}, SolidSprite(kRed, 500, 100));  // x -1.75..3.25
  cup->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({2, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({0.75f, 0}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({-1.5f, 0}), Expect(kBackground)));
}

TEST_F(MaskTest, CutoffDecidesWhichPixelsBelongToTheMask) {
  // A mask sprite that is faintly transparent everywhere (alpha 0.1): below the default
  // cutoff it hides nothing; with a lower cutoff it covers its whole rectangle.
  GameObject* go = Make("Mask", {0, 0});
  auto* mask = go->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Create(Texture::Create(200, 200, {1, 1, 1, 0.1f}));
  SpriteRenderer* cup = AddSprite("Cup", {0, 0}, SolidSprite(kRed));
  cup->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kRed)));
  mask->alphaCutoff = 0.05f;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kBackground)));
}

TEST_F(MaskTest, EveryMaskedSpriteOfARunSeesTheWholeMask) {
  // Two inside-only sprites in a row, the lower one half transparent: the upper one must still
  // be shown at full strength where both overlap inside the mask.
  AddMask({0, 0});  // x -1..0
  SpriteRenderer* lower = AddSprite("Lower", {-0.5f, 0}, SolidSprite(Color::White(), 200, 100), 1);
  lower->color = {1, 0, 0, 0.5f};
  SpriteRenderer* upper = AddSprite("Upper", {-0.5f, 0.4f}, SolidSprite(kBlue, 200, 40), 2);
  lower->maskInteraction = upper->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.5f, -0.3f}), {128, 0, 0}));   // the lower one alone, half over black
  EXPECT_TRUE(Near(At({-0.5f, 0.4f}), Expect(kBlue)));   // the upper one over it, whole
  EXPECT_TRUE(Near(At({0.3f, 0.4f}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({0.3f, -0.3f}), Expect(kBackground)));
}

// Render textures keep their own transparency through masking: shown as a sprite over a blue
// wall, the clear parts of the board let the wall through, the rest is opaque.
TEST_F(MaskTest, RenderTextureKeepsItsAlphaThroughMasks) {
  struct Case {
    const char* name;
    Color background;
    Rgb whereNothingIsDrawn;
  };
  const Case cases[] = {{"clear board", Color::Clear(), Expect(kBlue)},
                        {"yellow board", kYellow, Expect(kYellow)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board sees x 8..12 at 50 pixels a unit; the mask covers x 9..10 there.
    Camera* board = AddTextureCamera({10, 0, -10}, 200, 100, 1, c.background);
    SpriteMask* mask = AddMask({10, 0});
    SpriteRenderer* paint = AddSprite("Paint", {10, 0}, SolidSprite(kRed, 300, 100));  // x 8.5..11.5
    paint->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    AddSprite("Wall", {0, 0}, SolidSprite(kBlue, 600, 300), 0);
    // The board as a sprite at 50 ppu: 4 x 2 units around the origin, so world x maps to x - 10.
    AddSprite("Board", {0, 0}, Sprite::Create(board->targetTexture, {0.5f, 0.5f}, 50), 1);
    DrawFrame();
    EXPECT_TRUE(Near(At({-0.5f, 0}), Expect(kRed)));           // painted, inside the mask
    EXPECT_TRUE(Near(At({1, 0}), c.whereNothingIsDrawn));      // painted, outside the mask
    EXPECT_TRUE(Near(At({-1.8f, 0.8f}), c.whereNothingIsDrawn));
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, rgb));
    const uint8_t* inside = &rgb[(50 * 200 + 75) * 3];
    EXPECT_EQ(Rgb(inside[0], inside[1], inside[2]), Expect(kRed));
    for (GameObject* go : {&board->gameObject(), &mask->gameObject(), &paint->gameObject()})
      world->DestroyImmediate(go);
    while (world->roots().size() > 1) world->DestroyImmediate(world->roots().back());
  }
}

}  // namespace
}  // namespace casita::test
