// Fixture for drawing tests: a TestWorld drawn by a real Renderer into a hidden 1920x1080
// window (SDL's offscreen driver), with sprites made in code and pixels read back from the
// frame. The window is shared by the tests of one program; each test gets its own renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/Window.h"
#include "support/SharedWindow.h"
#include "support/TestWorld.h"

namespace casita::test {

// Named colours of the tests, with the 8-bit values the frame should hold.
inline constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};
inline constexpr Color kBackground{0, 0, 0, 1};

class RenderTest : public TestWorld {
 protected:
  RenderTest();
  ~RenderTest() override;

  static Window& window() { return SharedWindow(); }

  // A solid sprite of w x h pixels; `split` colours its right half (x >= w/2) in another colour.
  static std::shared_ptr<Sprite> SolidSprite(Color c, int w = 100, int h = 100, Vec2 pivot = {0.5f, 0.5f},
                                             float ppu = 100);
  static std::shared_ptr<Sprite> SplitSprite(Color left, Color right, int w = 100, int h = 100);
  // A new object at `position` with a sprite renderer showing `sprite`.
  SpriteRenderer* AddSprite(const std::string& name, Vec3 position, std::shared_ptr<Sprite> sprite,
                            int sortingOrder = 0, Transform* parent = nullptr);

  // A camera at `at` drawing into a new w x h render texture cleared to `background`.
  Camera* AddTextureCamera(Vec3 at, int w, int h, float orthographicSize = 5.4f, Color background = kYellow);

  // Steps one frame and reads it back.
  void DrawFrame();
  // The colour of the frame under a world point (main camera at the origin, 100 px per unit).
  Rgb At(Vec2 world) const;
  // The colour at a frame pixel counted from the top-left.
  Rgb Pixel(int x, int yFromTop) const;
  static Rgb Expect(Color c);

  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<Texture> frame;
};

// Within a few steps of 8-bit rounding and filtering.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 4) {
  return PixelsNear(actual, expected, tolerance);
}

}  // namespace casita::test
