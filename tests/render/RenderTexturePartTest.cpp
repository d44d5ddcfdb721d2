// A render texture is redrawn only where its picture changed since the frame that last drew it:
// after every kind of change the texture holds exactly the pixels a whole redraw gives, a stroke
// growing by a few dots redraws only a small part of it, a frame with nothing new draws nothing
// into it, and changes that move everything (the camera, its clear colour, items coming or going)
// redraw it whole.
#include "RenderFixture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/Camera.h"

namespace casita::test {
namespace {

constexpr int kBoardLayer = 8;
constexpr int kW = 320, kH = 180;  // 100 pixels a unit: 3.2 x 1.8 units around (10, 0)

// A dot of `px` pixels that fades out towards its rim, so that drawing anything twice over it
// (or over a stale picture) shows.
std::shared_ptr<Sprite> SoftDot(int px) {
  auto t = Texture::Create(px, px, Color{1, 1, 1, 0});
  const float c = (px - 1) / 2.0f;
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) {
      const float d = std::hypot(x - c, y - c) / (px / 2.0f);
      t->rgba[(static_cast<std::size_t>(y) * px + x) * 4 + 3] = static_cast<uint8_t>(255 * std::clamp(1 - d, 0.f, 1.f));
    }
  return Sprite::Create(t);
}

class RenderTexturePartTest : public RenderTest {
 protected:
  RenderTexturePartTest() {
    board = AddTextureCamera({10, 0, -10}, kW, kH, 0.9f, Color{1, 1, 1, 1});
    board->cullingMask = 1 << kBoardLayer;
    // The canvas leaves a margin of the clear colour, where the stroke begins.
    canvas = OnBoard(AddSprite("Canvas", {10, 0}, SplitSprite(Color{0.9f, 0.9f, 1, 1}, Color{1, 0.95f, 0.8f, 1}, 200, 120), 310));
    blot = OnBoard(AddSprite("Blot", {9.4f, 0.2f}, SoftDot(60), 330));
    blot->color = Color{0.2f, 0.4f, 1, 0.8f};
    patch = Texture::Create(4, 4, kGreen);
    patchSprite = OnBoard(AddSprite("Patch", {10.9f, -0.4f}, Sprite::Create(patch, {0.5f, 0.5f}, 10), 315));
    dot = SoftDot(40)->texture;
    // A stroke: one item of soft dots that grows as the finger moves, drawn under the blot.
    renderer->AddCollector([this](Renderer& r) {
      if (dots.empty()) return;
      vertices.clear();
      indices.clear();
      for (const Vec2& p : dots) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{p.x - 0.2f, p.y - 0.2f}, {0, 1}, strokeColour});
        vertices.push_back({{p.x + 0.2f, p.y - 0.2f}, {1, 1}, strokeColour});
        vertices.push_back({{p.x + 0.2f, p.y + 0.2f}, {1, 0}, strokeColour});
        vertices.push_back({{p.x - 0.2f, p.y + 0.2f}, {0, 0}, strokeColour});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
      }
      r.Submit({.sortingOrder = 320, .objectLayer = kBoardLayer, .texture = dot, .vertices = vertices, .indices = indices});
    });
  }

  SpriteRenderer* OnBoard(SpriteRenderer* sr) {
    sr->gameObject().layer = kBoardLayer;
    return sr;
  }
  void Grow(int n) {
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(dots.size());
      dots.push_back({8.7f + 0.05f * t, -0.5f + 0.03f * t});
    }
  }
  std::vector<uint8_t> Board() {
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(renderer->ReadPixels(*board->targetTexture, rgb));
    return rgb;
  }
  // The board as this frame left it, and as a whole redraw of the same frame gives it.
  void ExpectSameAsAWholeRedraw(const char* what) {
    const std::vector<uint8_t> part = Board();
    renderer->redrawTargetsInFull = true;
    renderer->RenderFrame();
    renderer->redrawTargetsInFull = false;
    const std::vector<uint8_t> whole = Board();
    ASSERT_EQ(part.size(), whole.size());
    int differ = 0;
    for (std::size_t i = 0; i < part.size(); i += 3)
      differ += part[i] != whole[i] || part[i + 1] != whole[i + 1] || part[i + 2] != whole[i + 2];
    EXPECT_EQ(differ, 0) << what << ": pixels that differ from a whole redraw";
    EXPECT_EQ(renderer->stats().targetPixels, kW * kH) << "the comparison frame is drawn whole";
  }

  Camera* board = nullptr;
  SpriteRenderer* canvas = nullptr;
  SpriteRenderer* blot = nullptr;
  SpriteRenderer* patchSprite = nullptr;
  std::shared_ptr<Texture> patch, dot;
  std::vector<Vec2> dots;
  Color strokeColour{0.9f, 0.2f, 0.3f, 0.9f};
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};

TEST_F(RenderTexturePartTest, EachChangeRedrawsItsPartAndLeavesTheWholeRedrawsPicture) {
  enum class Redraw { Nothing, Part, Whole };
  struct Case {
    const char* what;
    std::function<void()> change;
    Redraw expected;
  };
  const Case cases[] = {
      {"a stroke starts", [&] { Grow(3); }, Redraw::Whole},
      {"nothing changes", [] {}, Redraw::Nothing},
      {"the stroke grows by two dots", [&] { Grow(2); }, Redraw::Part},
      {"the stroke grows under the blot", [&] { Grow(20); }, Redraw::Part},
      {"the blot moves", [&] { blot->transform().SetPosition({9.6f, 0.1f, 0}); }, Redraw::Part},
      {"the blot changes colour", [&] { blot->color = Color{1, 0.5f, 0, 0.6f}; }, Redraw::Part},
      {"a picture's pixels change", [&] {
         patch->rgba.assign(patch->rgba.size(), 0);
         for (std::size_t i = 0; i < patch->rgba.size(); i += 4) patch->rgba[i] = patch->rgba[i + 3] = 200;
         ++patch->version;
       }, Redraw::Part},
      {"a sprite takes a new picture", [&] { patchSprite->sprite = SolidSprite(kBlue, 30, 20); }, Redraw::Part},
      {"the canvas takes a new picture", [&] { canvas->sprite = SolidSprite(Color{1, 1, 0.9f, 1}, 200, 120); }, Redraw::Part},
      {"a sprite is hidden", [&] { blot->gameObject().SetActive(false); }, Redraw::Whole},
      {"it shows again", [&] { blot->gameObject().SetActive(true); }, Redraw::Whole},
      {"the stroke's colour changes", [&] { strokeColour = Color{0.1f, 0.8f, 0.2f, 1}; }, Redraw::Part},
      {"the camera moves", [&] { board->transform().SetPosition({10.1f, 0, -10}); }, Redraw::Whole},
      {"the clear colour changes", [&] { board->backgroundColor = Color{0.8f, 1, 0.8f, 1}; }, Redraw::Whole},
      {"the stroke is taken away", [&] { dots.clear(); }, Redraw::Whole},
  };
  DrawFrame();
  ExpectSameAsAWholeRedraw("the first frame");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    DrawFrame();
    const int drawn = renderer->stats().targetPixels;
    switch (c.expected) {
      case Redraw::Nothing: EXPECT_EQ(drawn, 0); break;
      case Redraw::Part:
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, kW * kH / 2);
        break;
      case Redraw::Whole: EXPECT_EQ(drawn, kW * kH); break;
    }
    ExpectSameAsAWholeRedraw(c.what);
  }
}

TEST_F(RenderTexturePartTest, AStrokeGrowingByADotRedrawsLittleMoreThanTheDot) {
  Grow(30);
  DrawFrame();
  Grow(1);
  DrawFrame();
  // The new dot is 0.4 units (40 pixels) square; a pixel of margin each side.
  EXPECT_LE(renderer->stats().targetPixels, 42 * 42);
  EXPECT_GE(renderer->stats().targetPixels, 40 * 40);
  ExpectSameAsAWholeRedraw("one more dot");
}

TEST_F(RenderTexturePartTest, ANewTextureOrALostDeviceRedrawsWhole) {
  Grow(5);
  DrawFrame();
  board->targetTexture = std::make_shared<Texture>();
  board->targetTexture->width = kW;
  board->targetTexture->height = kH;
  board->targetTexture->renderTarget = true;
  DrawFrame();
  EXPECT_EQ(renderer->stats().targetPixels, kW * kH) << "a new texture starts empty";
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&reset);
  window().PumpEvents();
  DrawFrame();
  EXPECT_EQ(renderer->stats().targetPixels, kW * kH) << "the targets' pixels were lost";
  ExpectSameAsAWholeRedraw("after the reset");
}

}  // namespace
}  // namespace casita::test
