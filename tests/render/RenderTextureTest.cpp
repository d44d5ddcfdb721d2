// Render textures: a camera draws the layers of its culling mask into a texture; reading it
// back gives what it drew, as RGB; sprites made from it show it; other aspect ratios see more
// world without stretching.
#include "RenderFixture.h"

#include <algorithm>
#include <utility>

#include "platform/render/Camera.h"

namespace casita::test {
namespace {

constexpr int kPaintLayer = 8;

class RenderTextureTest : public RenderTest {
 protected:
  static Rgb RgbAt(const std::vector<uint8_t>& rgb, int w, int x, int y) {
    const uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

TEST_F(RenderTextureTest, ReadBackHoldsWhatItsCameraDrew) {
  // 160x90 pixels over 3.56 x 2 units: 45 pixels a unit, centred on (10, 0).
  Camera* board = AddTextureCamera({10, 0, -10}, 160, 90, 1);
  board->cullingMask = 1 << kPaintLayer;
  SpriteRenderer* paint = AddSprite("Paint", {10, 0}, SolidSprite(kGreen));
  paint->gameObject().layer = kPaintLayer;
  AddSprite("NotOnTheBoard", {10.6f, 0}, SolidSprite(kRed), 5);  // layer 0: culled
  DrawFrame();

  std::vector<uint8_t> rgb;
  ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, rgb));
  ASSERT_EQ(rgb.size(), 160u * 90 * 3);
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 80, 45), Expect(kGreen)));
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 80 + 20, 45 - 20), Expect(kGreen)));  // 0.44 units up-right
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 80 + 30, 45), Expect(kYellow)));      // the culled sprite's place
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 2, 2), Expect(kYellow)));
  // The painting moves: the next frame's read-back follows it.
  paint->transform().SetPosition({9, 0, 0});
  DrawFrame();
  ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, rgb));
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 80, 45), Expect(kYellow)));
  EXPECT_TRUE(Near(RgbAt(rgb, 160, 80 - 45, 45), Expect(kGreen)));
}

TEST_F(RenderTextureTest, SpritesMadeFromTheTextureShowItsPicture) {
  Camera* board = AddTextureCamera({10, 0, -10}, 160, 90, 1);
  AddSprite("Paint", {10, 0}, SolidSprite(kGreen));
  // Shown live on the GPU texture, 1.6 x 0.9 units at the origin of the main view.
  AddSprite("Live", {0, 0}, Sprite::Create(board->targetTexture));
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({0.7f, 0.4f}), Expect(kYellow)));

  // Copied into CPU pixels (alpha made opaque), then drawn as an ordinary sprite elsewhere.
  auto copy = std::make_shared<Texture>();
  ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, *copy));
  ASSERT_EQ(copy->width, 160);
  ASSERT_EQ(copy->rgba.size(), 160u * 90 * 4);
  EXPECT_EQ(copy->rgba[3], 255);
  AddSprite("Copy", {-4, 0}, Sprite::Create(copy, {0.5f, 0.5f}, 50));  // 3.2 x 1.8 units
  board->targetTexture = nullptr;  // the board stops drawing; the copy keeps its picture
  board->SetEnabled(false);
  DrawFrame();
  EXPECT_TRUE(Near(At({-4, 0}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({-4 + 1.4f, 0.8f}), Expect(kYellow)));
}

// What the painting board does: at the end of the frame, read the board into an opaque CPU
// texture through the renderer of the current world.
TEST_F(RenderTextureTest, BehavioursReadBackThroughTheCurrentRenderer) {
  ASSERT_EQ(Renderer::current(), renderer.get());
  Camera* board = AddTextureCamera({10, 0, -10}, 32, 32, 1, Color::Clear());
  AddSprite("Paint", {10, 0}, SolidSprite(kGreen, 400, 400));
  auto tex = Texture::Create(32, 32);
  bool read = false;
  world->render = [&, draw = world->render] {
    draw();
    read = Renderer::current()->ReadPixels(*board->targetTexture, *tex);
  };
  Step();
  ASSERT_TRUE(read);
  EXPECT_EQ(std::vector<uint8_t>(tex->rgba.begin(), tex->rgba.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
  renderer.reset();
  EXPECT_EQ(Renderer::current(), nullptr);
}

// The read into a texture gives the same picture as the read as RGB, pixel for pixel and the
// right way up (top row first), opaque even where the board was left transparent; a destination
// of another size takes the board's size.
TEST_F(RenderTextureTest, ReadingIntoATextureMatchesTheRgbReadAndIsOpaque) {
  // 160x90 pixels over 3.56 x 2 units, transparent where nothing is drawn.
  Camera* board = AddTextureCamera({10, 0, -10}, 160, 90, 1, Color::Clear());
  AddSprite("TopLeft", {9.2f, 0.5f}, SolidSprite(kRed, 50, 50));      // 0.5 units a side
  AddSprite("BottomRight", {10.8f, -0.5f}, SolidSprite(kBlue, 50, 50));
  DrawFrame();
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, rgb));
  for (const auto& [w, h] : {std::pair{160, 90}, std::pair{7, 3}, std::pair{0, 0}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " before");
    auto tex = Texture::Create(std::max(w, 1), std::max(h, 1), kGreen);
    tex->width = w, tex->height = h;
    tex->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const auto version = tex->version;
    ASSERT_TRUE(renderer->ReadPixels(*board->targetTexture, *tex));
    ASSERT_EQ(tex->width, 160);
    ASSERT_EQ(tex->height, 90);
    ASSERT_EQ(tex->rgba.size(), 160u * 90 * 4);
    EXPECT_GT(tex->version, version);
    int mismatches = 0, seeThrough = 0;
    for (std::size_t i = 0; i < 160u * 90; ++i) {
      mismatches += !std::equal(&rgb[i * 3], &rgb[i * 3 + 3], &tex->rgba[i * 4]);
      seeThrough += tex->rgba[i * 4 + 3] != 255;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(seeThrough, 0);
    // Red 0.8 units left of and above the middle, in the top half of the picture; blue below right.
    const auto at = [&](int x, int y) { return Rgb{tex->rgba[(y * 160 + x) * 4], tex->rgba[(y * 160 + x) * 4 + 1], tex->rgba[(y * 160 + x) * 4 + 2]}; };
    EXPECT_TRUE(Near(at(80 - 36, 45 - 22), Expect(kRed))) << at(80 - 36, 45 - 22);
    EXPECT_TRUE(Near(at(80 + 36, 45 + 22), Expect(kBlue))) << at(80 + 36, 45 + 22);
  }
}

TEST_F(RenderTextureTest, ReadingATextureNeverDrawnFailsWithALogLine) {
  Texture never;
  never.width = never.height = 8;
  never.renderTarget = true;
  never.name = "never";
  std::vector<uint8_t> rgb;
  EXPECT_FALSE(renderer->ReadPixels(never, rgb));
  EXPECT_EQ(LogCount("render: texture 'never' has not been drawn, nothing to read"), 1);
}

struct AspectCase {
  const char* name;
  int width, height;
  Vec2 edgeSprite;  // a sprite just inside the wider or taller view, outside the reference one
};

TEST_F(RenderTextureTest, OtherAspectRatiosSeeMoreWorldWithoutStretching) {
  const AspectCase cases[] = {
      {"4:3 sees more height", 1440, 1080, {0, 6.5f}},
      {"21:9 sees more width", 2520, 1080, {11.5f, 0}},
      {"16:9 at half size keeps the framing", 960, 540, {9, 4.4f}},
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = AddTextureCamera({0, 0, -10}, c.width, c.height);
    SpriteRenderer* sr = AddSprite("Edge", {c.edgeSprite.x, c.edgeSprite.y}, SolidSprite(kGreen));
    DrawFrame();
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(renderer->ReadPixels(*cam->targetTexture, rgb));
    // Same pixels per unit across and up (no stretching): the reference height fills the
    // target's height on wide targets, the reference width its width on tall ones.
    const float ppu = std::min(c.width / 19.2f, c.height / 10.8f);
    const int cx = static_cast<int>(c.width / 2.f + c.edgeSprite.x * ppu);
    const int cy = static_cast<int>(c.height / 2.f - c.edgeSprite.y * ppu);
    EXPECT_TRUE(Near(RgbAt(rgb, c.width, cx, cy), Expect(kGreen)));
    // The 1x1 unit sprite spans ppu pixels both ways.
    const int half = static_cast<int>(ppu * 0.5f);
    EXPECT_TRUE(Near(RgbAt(rgb, c.width, cx + half - 2, cy), Expect(kGreen)));
    EXPECT_TRUE(Near(RgbAt(rgb, c.width, cx, cy + half - 2), Expect(kGreen)));
    EXPECT_TRUE(Near(RgbAt(rgb, c.width, cx + half + 2, cy), Expect(kYellow)));
    EXPECT_TRUE(Near(RgbAt(rgb, c.width, cx, cy - half - 2), Expect(kYellow)));
    world->DestroyImmediate(&cam->gameObject());
    world->DestroyImmediate(&sr->gameObject());
  }
}

}  // namespace
}  // namespace casita::test
