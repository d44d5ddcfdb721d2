// Fill savings must not change a pixel: pictures with transparent margins keep only their
// visible part in the atlas (the quads drawing them cut to it), and pictures drawn one pixel to
// one texel on whole pixels are sampled nearest. Every scene is drawn with both on and with both
// off, and the frames must be the same to the last bit.
#include <cmath>
#include <cstring>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"

namespace casita::test {
namespace {

// A soft-edged round picture inside a transparent margin, its colour varying across it, so that
// filtering mixes neighbouring texels wherever it samples between them.
std::shared_ptr<Sprite> Ball(int w, int h, int margin, Color c) {
  auto t = Texture::Create(w, h, Color::Clear());
  t->name = "ball";
  const float rx = w / 2.f - margin, ry = h / 2.f - margin;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - w / 2.f) / rx, dy = (y + 0.5f - h / 2.f) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = d > 1 ? 0 : d > 0.8f ? (1 - d) * 5 : 1;
      uint8_t* p = &t->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255 * (0.5f + 0.5f * x / w));
      p[1] = static_cast<uint8_t>(c.g * 255 * (0.5f + 0.5f * y / h));
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
      if (a == 0) p[0] = p[1] = p[2] = 77;  // colour under zero alpha must not show either
    }
  return Sprite::Create(t);
}

::testing::AssertionResult SameFrame(const Texture* a, const Texture* b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a frame is missing";
  if (a->rgba.size() != b->rgba.size()) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0, first = -1;
  for (std::size_t i = 0; i < a->rgba.size(); i += 4)
    if (std::memcmp(&a->rgba[i], &b->rgba[i], 3) != 0 && differing++ == 0) first = static_cast<int>(i / 4);
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % a->width << ", "
                                       << first / a->width << ")";
}

class FillTest : public RenderTest {
 public:
  using RenderTest::AddSprite;
  using RenderTest::SolidSprite;
  GameObject* MakeObject(const std::string& name, Vec3 at) { return Make(name, at); }
  // Draws the world with the fill savings on and off, each with a renderer of its own (so each
  // places the pictures afresh), and returns both frames.
  std::pair<std::shared_ptr<Texture>, std::shared_ptr<Texture>> DrawBothWays() {
    Step();  // Awake and Start
    auto plain = std::make_unique<Renderer>(*world, window());
    plain->trimMargins = false;
    plain->nearestWhereExact = false;
    plain->RenderFrame();
    auto without = plain->ReadFrame();
    plainStats = plain->stats();
    plain.reset();
    auto saving = std::make_unique<Renderer>(*world, window());
    saving->RenderFrame();
    auto with = saving->ReadFrame();
    savingStats = saving->stats();
    return {with, without};
  }
  Renderer::Stats plainStats, savingStats;
};

struct FillCase {
  const char* name;
  void (*build)(FillTest& t);
};

const FillCase kCases[] = {
    {"AtWholePixels",
     [](FillTest& t) {
       for (int i = 0; i < 12; ++i)
         t.AddSprite("Ball", {-6 + i * 1.f, (i % 3) * 1.f - 1, 0}, Ball(64, 64, 9, {1, 0.6f, 0.2f, 1}), i);
     }},
    {"OddSizesOnWholePixels",  // their edges fall on pixel centres: filtered, not nearest
     [](FillTest& t) {
       t.AddSprite("A", {-2, 0}, Ball(65, 33, 5, {0.2f, 1, 0.4f, 1}), 1);
       t.AddSprite("B", {1, 1}, Ball(31, 77, 3, {0.9f, 0.2f, 1, 1}), 2);
     }},
    {"BetweenPixels",
     [](FillTest& t) {
       for (int i = 0; i < 12; ++i)
         t.AddSprite("Ball", {-6.123f + i * 1.037f, 0.0071f * i - 0.5f, 0}, Ball(64, 64, 9, {0.3f, 0.6f, 1, 1}), i);
     }},
    {"TurnedScaledFlipped",
     [](FillTest& t) {
       SpriteRenderer* a = t.AddSprite("Turned", {-3, 0}, Ball(80, 60, 12, {1, 1, 0.3f, 1}), 1);
       a->transform().SetLocalEulerAngles({0, 0, 27});
       SpriteRenderer* b = t.AddSprite("Scaled", {0, 1}, Ball(50, 50, 10, {0.5f, 1, 1, 1}), 2);
       b->transform().SetLocalScale({2.3f, 1.7f, 1});
       SpriteRenderer* c = t.AddSprite("Flipped", {3, -1}, Ball(64, 48, 6, {1, 0.4f, 0.4f, 1}), 3);
       c->flipX = true;
       c->flipY = true;
       SpriteRenderer* d = t.AddSprite("Mirrored", {4, 2}, Ball(64, 64, 8, {0.4f, 0.4f, 1, 1}), 3);
       d->transform().SetLocalScale({-1, 1, 1});
     }},
    {"SeeThroughAndTinted",
     [](FillTest& t) {
       t.AddSprite("Wall", {0, 0}, t.SolidSprite(Color{0.2f, 0.3f, 0.4f, 1}, 900, 500), 0);
       SpriteRenderer* a = t.AddSprite("Glass", {-1, 0}, Ball(64, 64, 9, {1, 1, 1, 1}), 1);
       a->color = Color{1, 0.5f, 0.5f, 0.45f};
       t.AddSprite("Opaque", {1, 0}, Ball(64, 64, 9, {1, 1, 1, 1}), 1);
     }},
    {"MaskedInsideAndOutside",
     [](FillTest& t) {
       t.AddSprite("Wall", {0, 0}, t.SolidSprite(Color{0.2f, 0.3f, 0.4f, 1}, 900, 500), 0);
       GameObject* m = t.MakeObject("Mask", {0, 0});
       m->AddComponent<SpriteMask>()->sprite = Ball(200, 200, 30, Color::White());
       for (int i = 0; i < 6; ++i) {
         SpriteRenderer* s = t.AddSprite("Cut", {-1.5f + i * 0.6f, 0.2f * i - 0.5f, 0}, Ball(64, 64, 9, {1, 0.8f, 0.1f, 1}),
                                         1 + i);
         s->maskInteraction = i % 2 ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::VisibleOutsideMask;
       }
     }},
    {"PartOfAPicture",
     [](FillTest& t) {
       auto whole = Ball(128, 64, 4, {0.7f, 1, 0.3f, 1});
       auto half = Sprite::Create(whole->texture);
       half->x = 64;
       half->width = 64;
       t.AddSprite("Half", {-1, 0}, half, 1);
       t.AddSprite("Whole", {1.5f, 0.5f}, whole, 2);
     }},
    {"EdgesCarriedOn",
     [](FillTest& t) {
       SpriteRenderer* s = t.AddSprite("Carried", {0, 0}, Ball(96, 64, 10, {1, 0.5f, 1, 1}), 1);
       s->extendEdges = true;
     }},
};

class FillScene : public FillTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillScene, DrawsTheSamePixelsWithAndWithoutTheSavings) {
  GetParam().build(*this);
  const auto [with, without] = DrawBothWays();
  EXPECT_TRUE(SameFrame(with.get(), without.get()));
  EXPECT_EQ(savingStats.items, plainStats.items);
  EXPECT_GT(savingStats.trimmed, 0) << "every scene has pictures with margins";
  EXPECT_EQ(plainStats.trimmed + plainStats.nearest, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FillScene, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Items that are not plain quads (triangles of a picture, here a fan) cannot be cut: their picture
// is kept whole from then on, and they still draw exactly.
TEST_F(FillTest, ATrimmedPictureDrawnByTrianglesIsKeptWhole) {
  auto ball = Ball(64, 64, 12, {1, 0.7f, 0.2f, 1});
  AddSprite("Ball", {-2, 0}, ball, 1);
  const Color w = Color::White();
  // Two triangles without indices, reaching the picture's transparent corners.
  const DrawVertex tri[6] = {{{1, -0.32f}, {0, 1}, w},    {{1.64f, -0.32f}, {1, 1}, w}, {{1.64f, 0.32f}, {1, 0}, w},
                             {{1, -0.32f}, {0, 1}, w},    {{1.64f, 0.32f}, {1, 0}, w},  {{1, 0.32f}, {0, 0}, w}};
  const int id = renderer->AddCollector([&](Renderer& r) { r.Submit({.texture = ball->texture, .vertices = tri}); });
  const auto [with, without] = DrawBothWays();
  EXPECT_TRUE(SameFrame(with.get(), without.get()));
  renderer->RemoveCollector(id);
}

// A picture whose visible part grows after it was first drawn (a drawing, a label) is placed
// again with all of it, and shows its new pixels.
TEST_F(FillTest, APictureThatGrowsIntoItsMarginIsPlacedAgainWhole) {
  auto ball = Ball(64, 64, 20, {1, 0.2f, 0.2f, 1});
  AddSprite("Ball", {0, 0}, ball, 1);
  DrawFrame();
  EXPECT_EQ(At({-0.3f, 0}), Expect(kBackground)) << "the margin is clear";
  Texture& t = *ball->texture;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 8; ++x) std::memcpy(&t.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4], "\xff\xff\x00\xff", 4);
  ++t.version;
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.3f, 0}), Expect(kYellow))) << "the new pixels in the old margin show";
  EXPECT_TRUE(Near(At({-0.3f, 0.3f}), Expect(kYellow)));
}

struct PlacementCase {
  const char* name;
  Vec3 at;
  Vec3 scale;
  float turn;  // degrees
  int w, h;
  bool nearest;
};

TEST_F(FillTest, OnlyPicturesOnWholePixelsAtOnePixelATexelAreSampledNearest) {
  const PlacementCase cases[] = {
      {"on whole pixels", {1.23f, -0.5f, 0}, {1, 1, 1}, 0, 64, 64, true},
      {"mirrored on whole pixels", {1.23f, -0.5f, 0}, {-1, 1, 1}, 0, 64, 64, true},
      {"half a pixel over", {1.235f, -0.5f, 0}, {1, 1, 1}, 0, 64, 64, false},
      {"a tenth of a pixel up", {1.23f, -0.499f, 0}, {1, 1, 1}, 0, 64, 64, false},
      {"odd width on whole pixels", {1.23f, -0.5f, 0}, {1, 1, 1}, 0, 63, 64, false},
      {"twice the size", {1.23f, -0.5f, 0}, {2, 2, 1}, 0, 64, 64, false},
      {"a quarter turn", {1.23f, -0.5f, 0}, {1, 1, 1}, 90, 64, 64, false},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* s = AddSprite("Ball", c.at, Ball(c.w, c.h, 6, {1, 0.5f, 0.2f, 1}), 1);
    s->transform().SetLocalScale(c.scale);
    s->transform().SetLocalEulerAngles({0, 0, c.turn});
    DrawFrame();
    EXPECT_EQ(renderer->stats().nearest, c.nearest ? 1 : 0);
    world->DestroyImmediate(&s->gameObject());
  }
}

// Sprites on whole pixels from one page of the atlas stay one draw call.
TEST_F(FillTest, NearestSamplingKeepsASceneAtWholePixelsInOneBatch) {
  auto ball = Ball(64, 64, 9, {1, 0.6f, 0.2f, 1});
  for (int i = 0; i < 20; ++i) AddSprite("Ball", {-8 + i * 0.8f, 0, 0}, ball, i);
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().items, 20);
  EXPECT_EQ(renderer->stats().nearest, 20);
}

}  // namespace
}  // namespace casita::test
