// Particle drawing: quads in the particle's size, colour and space, and real headless frames in
// which particles show at their place, in their colour, sorted among sprites.
#include <gtest/gtest.h>

#include "platform/particles/ParticleDrawing.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"
#include "support/TestWorld.h"

namespace casita::test {

namespace {

// Checks particle drawing at two depths: the vertices BuildQuads makes for one system, and the
// pixels of frames rendered in a headless window. Both kinds of test set up systems with
// StillBurst, run Step so that the particle comes into being, and then look at the result. The
// frame tests read colours back by world position, so their sample points follow from the
// emitter's place and the particle's size.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Emits one particle that stays where it was born, so expected places follow from the emitter
// alone. The fields are set after AddComponent, which works because the burst at time 0 waits for
// the next Step.
ParticleSystem* StillBurst(GameObject* go, Color color, int order, float size = 1) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startSpeed = {0, 0};
  ps->startLifetime = {10, 10};
  ps->startSize = {size, size};
  ps->startColor = color;
  ps->rateOverTime = 0;
  ps->looping = false;
  ps->bursts = {{0, 1}};
  ps->sortingOrder = order;
  return ps;
}

}  // namespace

// ---- quads ----------------------------------------------------------------------------------

class ParticleQuadTest : public TestWorld {};

TEST_F(ParticleQuadTest, QuadsFollowSizeAspectAndTheEmittersTransformInLocalSpace) {
  GameObject* go = Make("Emitter", {1, 2});
  go->transform().SetLocalEulerAngles({0, 0, 90});
  go->transform().SetLocalScale({2, 2, 1});
  ParticleSystem* ps = StillBurst(go, kRed, 0, 0.5f);
  // The particle's size sets the width and the sprite only the proportions: 20 x 10 pixels give
  // 0.5 x 0.25, although the sprite itself measures 2 x 1 units. The texture is blue, so red
  // vertices must come from startColor.
  ps->sprite = Sprite::Create(Texture::Create(20, 10, kBlue), {0.5f, 0.5f}, 10);  // twice as wide as high
  Step();
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  ParticleDrawing::BuildQuads(*ps, v, idx);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // Local quad 0.5 x 0.25 around the emitter, scaled by 2 and turned a quarter: 0.5 wide, 1 high.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const DrawVertex& d : v) {
    minX = std::min(minX, d.position.x); maxX = std::max(maxX, d.position.x);
    minY = std::min(minY, d.position.y); maxY = std::max(maxY, d.position.y);
    EXPECT_EQ(d.color, kRed);
  }
  // Centred on the emitter at (1, 2): 0.25 to either side in x, 0.5 in y.
  EXPECT_NEAR(minX, 0.75f, 1e-4f);
  EXPECT_NEAR(maxX, 1.25f, 1e-4f);
  EXPECT_NEAR(minY, 1.5f, 1e-4f);
  EXPECT_NEAR(maxY, 2.5f, 1e-4f);
}

TEST_F(ParticleQuadTest, InvisibleParticlesMakeNoQuads) {
  ParticleSystem* ps = StillBurst(Make("Emitter"), kRed, 0);
  ps->colorOverLifetime = {{0, {1, 1, 1, 0}}};
  Step();
  // Without a live particle the empty vertex list below would prove nothing.
  ASSERT_EQ(ps->particleCount(), 1);
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  ParticleDrawing::BuildQuads(*ps, v, idx);
  EXPECT_TRUE(v.empty());
}

// ---- frames ---------------------------------------------------------------------------------

class ParticleFrameTest : public TestWorld {
 protected:
  ParticleFrameTest() {
    // Static, so the tests of this fixture share one window, while the renderer and the particle
    // drawing are made anew for each test's world.
    static std::unique_ptr<Window> window =
        Window::Create({.width = Screen::kReferenceWidth, .height = Screen::kReferenceHeight, .headless = true});
    camera->backgroundColor = Color::Black();
    renderer = std::make_unique<Renderer>(*world, *window);
    particles = std::make_unique<ParticleDrawing>(*world, *renderer);
  }
  ~ParticleFrameTest() override {
    // The particle drawing was built on the renderer, so it goes first; the base class's world
    // goes after both.
    particles.reset();
    renderer.reset();
  }
  // The frame's colour under a world point (the camera frames 19.2 x 10.8 units around 0).
  Color At(Vec2 w) {
    auto frame = renderer->ReadFrame();
    if (!frame) return Color::Clear();
    // 100 pixels a unit from the centre, with y turned over because rows count downwards: (4, 2)
    // reads pixel (1360, 340). The point has to lie inside the framed area.
    const int x = static_cast<int>(960 + w.x * 100), y = static_cast<int>(540 - w.y * 100);
    const uint8_t* p = &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  }
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<ParticleDrawing> particles;
};

TEST_F(ParticleFrameTest, ParticlesShowAtTheirPlaceSortedAmongSprites) {
  ASSERT_TRUE(renderer->drawing()) << "no headless renderer";
  GameObject* back = Make("Card", {0, 0});
  auto* sr = back->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(Texture::Create(300, 300, kBlue));
  sr->sortingOrder = 5;
  // The card is 3 x 3 units, so the dots at x -0.5 and 0.5 both lie over it and their orders, 6
  // and 4 against its 5, decide what shows.
  StillBurst(Make("Above", {-0.5f, 0}), kRed, 6);
  StillBurst(Make("Below", {0.5f, 0}), kRed, 4);
  StillBurst(Make("Open", {4, 2}), kRed, 0);
  Step();
  EXPECT_TRUE(Near(At({-0.5f, 0}), kRed));            // in front of the card
  EXPECT_TRUE(Near(At({0.5f, 0}), kBlue));            // hidden behind it
  EXPECT_TRUE(Near(At({4, 2}), kRed));                // the dot's core
  EXPECT_TRUE(Near(At({4.6f, 2}), Color::Black()));   // outside the dot
  // The soft rim: between the core and the outside, darker than the core.
  const Color rim = At({4.42f, 2});
  EXPECT_GT(rim.r, 0.02f);
  EXPECT_LT(rim.r, 0.9f);
}

TEST_F(ParticleFrameTest, OverlayParticlesLandWhereTheCameraSeesTheirPlace) {
  ASSERT_TRUE(renderer->drawing()) << "no headless renderer";
  ParticleSystem* ps = StillBurst(Make("Note", {-3, -1}), kRed, 0);
  ps->screenOverlay = true;
  Step();
  EXPECT_TRUE(Near(At({-3, -1}), kRed));
  EXPECT_TRUE(Near(At({-3, 0}), Color::Black()));
}

TEST_F(ParticleFrameTest, OverlayParticlesInsideACanvasSortAsItsElements) {
  ASSERT_TRUE(renderer->drawing()) << "no headless renderer";
  UIRenderer ui(*world, *renderer);
  GameObject* canvasGo = Make("Keyboard");
  canvasGo->AddComponent<Canvas>();
  auto* early = StillBurst(Make("Early", {-2, 0}, &canvasGo->transform()), kRed, 0);
  GameObject* panel = Make("Panel", {}, &canvasGo->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  // Anchors in opposite corners and no extra size stretch the panel over the whole canvas, so it
  // overlaps both particles.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<Image>()->color = kBlue;
  // Same sortingOrder as Early, so the place before or after the panel is what tells the two
  // apart.
  auto* late = StillBurst(Make("Late", {2, 0}, &canvasGo->transform()), kRed, 0);
  early->screenOverlay = late->screenOverlay = true;
  Step();
  EXPECT_TRUE(Near(At({2, 0}), kRed));   // after the panel in the hierarchy: over it
  EXPECT_TRUE(Near(At({-2, 0}), kBlue));  // before it: under it
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

}  // namespace casita::test
