// The drawing fixture: one hidden window for the program, a renderer per test.
#include "RenderFixture.h"

#include "platform/render/Camera.h"

namespace casita::test {

RenderTest::RenderTest() {
  camera->backgroundColor = kBackground;
  renderer = std::make_unique<Renderer>(*world, window());
}

// Drops the renderer ahead of the frame member and the TestWorld base, so the world it was built
// on still exists. If a test has already reset it, this does nothing.
RenderTest::~RenderTest() { renderer.reset(); }

std::shared_ptr<Sprite> RenderTest::SolidSprite(Color c, int w, int h, Vec2 pivot, float ppu) {
  auto t = Texture::Create(w, h, c);
  t->name = "solid";
  return Sprite::Create(t, pivot, ppu);
}

std::shared_ptr<Sprite> RenderTest::SplitSprite(Color left, Color right, int w, int h) {
  auto t = Texture::Create(w, h, left);
  t->name = "split";
  // A single pixel made by Texture::Create turns the colour into bytes the same way as the left
  // half.
  const auto r = Texture::Create(1, 1, right);
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) std::copy_n(r->rgba.data(), 4, &t->rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
  return Sprite::Create(t);
}

SpriteRenderer* RenderTest::AddSprite(const std::string& name, Vec3 position, std::shared_ptr<Sprite> sprite,
                                      int sortingOrder, Transform* parent) {
  GameObject* go = Make(name, position, parent);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->sortingOrder = sortingOrder;
  return sr;
}

Camera* RenderTest::AddTextureCamera(Vec3 at, int w, int h, float orthographicSize, Color background) {
  GameObject* go = Make("Board Camera", at);
  auto* c = go->AddComponent<Camera>();
  c->orthographicSize = orthographicSize;
  c->backgroundColor = background;
  // Only the size and the renderTarget flag are set here; no CPU pixels are allocated.
  c->targetTexture = std::make_shared<Texture>();
  c->targetTexture->width = w;
  c->targetTexture->height = h;
  c->targetTexture->renderTarget = true;
  c->targetTexture->name = "board";
  return c;
}

// A failed ASSERT returns from this method only, so the calling test carries on.
void RenderTest::DrawFrame() {
  Step();
  frame = renderer->ReadFrame();
  ASSERT_TRUE(frame) << "no frame read back";
  ASSERT_EQ(frame->width, Screen::kReferenceWidth);
  ASSERT_EQ(frame->height, Screen::kReferenceHeight);
}

Rgb RenderTest::Pixel(int x, int y) const {
  if (!frame || x < 0 || y < 0 || x >= frame->width || y >= frame->height) return {-1, -1, -1};
  const uint8_t* p = &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Worked out by hand for the reference framing rather than through the camera's own maths:
// the main camera at the origin shows 19.2 x 10.8 units at 100 pixels each.
Rgb RenderTest::At(Vec2 w) const {
  // World y points up while rows count down: (2, 2.5) gives x 1160 and yUp 790, hence row 290.
  const float x = 960 + 100 * w.x, yUp = 540 + 100 * w.y;
  return Pixel(static_cast<int>(x), static_cast<int>(1080 - yUp));
}

Rgb RenderTest::Expect(Color c) {
  // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, not 127. Alpha is ignored.
  auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

}  // namespace casita::test
