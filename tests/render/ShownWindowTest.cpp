// A shown window's frame goes straight into its back buffer. What it shows and what is read back
// from it (screenshots) must be exactly what a hidden (headless) window draws into its frame
// texture: the same scenes are drawn by both and compared pixel for pixel.
#include <SDL.h>

#include <cstring>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"

namespace casita::test {
namespace {

// A shown window of the offscreen driver, with its own SDL renderer.
struct ShownWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  ShownWindow() {
    window = SDL_CreateWindow("shown", 0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight, SDL_WINDOW_OPENGL);
    if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  ~ShownWindow() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
};

// Pixels that differ between two frames, with the first one named.
::testing::AssertionResult SamePicture(const Texture* a, const Texture* b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a frame is missing";
  if (a->width != b->width || a->height != b->height)
    return ::testing::AssertionFailure() << a->width << "x" << a->height << " against " << b->width << "x" << b->height;
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a->width + x) * 4;
      if (std::memcmp(&a->rgba[i], &b->rgba[i], 3) == 0) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::size_t i = (static_cast<std::size_t>(firstY) * a->width + firstX) * 4;
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                                       << "): " << Rgb{a->rgba[i], a->rgba[i + 1], a->rgba[i + 2]} << " against "
                                       << Rgb{b->rgba[i], b->rgba[i + 1], b->rgba[i + 2]};
}

class ShownWindowTest : public RenderTest {
 public:
  // For the scene builders of the table below.
  using RenderTest::AddSprite;
  using RenderTest::AddTextureCamera;
  using RenderTest::SolidSprite;
  using RenderTest::SplitSprite;
  Camera* mainCamera() const { return camera; }

 protected:
  void SetUp() override {
    ASSERT_TRUE(shown_.sdl) << SDL_GetError();
    onScreen = std::make_unique<Renderer>(*world, shown_.sdl);
  }
  void TearDown() override { onScreen.reset(); }

  // Both renderers draw the world as it stands; `headless` and `windowed` are read back.
  void DrawBoth() {
    renderer->RenderFrame();
    headless = renderer->ReadFrame();
    onScreen->RenderFrame();
    windowed = onScreen->ReadFrame();
  }
  // What the shown window's back buffer holds now (the picture on screen).
  std::shared_ptr<Texture> BackBuffer() {
    auto t = Texture::Create(Screen::kReferenceWidth, Screen::kReferenceHeight);
    SDL_SetRenderTarget(shown_.sdl, nullptr);
    if (SDL_RenderReadPixels(shown_.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, t->rgba.data(), t->width * 4) != 0)
      return nullptr;
    return t;
  }

 public:
  // A wall, an odd-sized sprite and one a fraction of a pixel off the grid, a turned and scaled
  // one, a flipped one, a see-through one and a two-coloured one. (Edges exactly on a pixel
  // centre are the case of their own below.)
  void Furnish() {
    AddSprite("Wall", {0, 0}, SplitSprite(kBlue, kYellow, 1600, 800), 0);
    AddSprite("Odd", {-3, 1.5f}, SolidSprite(kRed, 65, 34), 1);
    AddSprite("Off", {-2.0037f, 1.5071f}, SolidSprite(kGreen, 64, 64), 1);
    SpriteRenderer* turned = AddSprite("Turned", {1, 1}, SplitSprite(kRed, kGreen, 120, 80), 2);
    turned->transform().SetLocalEulerAngles({0, 0, 33});
    turned->transform().SetLocalScale({1.37f, 0.8f, 1});
    SpriteRenderer* flipped = AddSprite("Flipped", {3, -1}, SplitSprite(kRed, kBlue, 90, 90), 2);
    flipped->flipX = true;
    SpriteRenderer* glass = AddSprite("Glass", {-1, -1}, SolidSprite(kRed, 200, 150), 3);
    glass->color = Color{1, 1, 1, 0.4f};
  }
  SpriteMask* AddMask(Vec3 at, Vec3 scale) {
    GameObject* go = Make("Mask", at);
    go->transform().SetLocalScale(scale);
    auto* m = go->AddComponent<SpriteMask>();
    m->sprite = SolidSprite(Color::White(), 100, 100);
    return m;
  }

 protected:

  ShownWindow shown_;
  std::unique_ptr<Renderer> onScreen;
  std::shared_ptr<Texture> headless, windowed;
};

struct SceneCase {
  const char* name;
  void (*build)(ShownWindowTest& t);
};

const SceneCase kScenes[] = {
    {"Empty", [](ShownWindowTest&) {}},
    {"Sprites", [](ShownWindowTest& t) { t.Furnish(); }},
    {"MaskedInsideAndOutside",
     [](ShownWindowTest& t) {
       t.Furnish();
       t.AddMask({-1, -1}, {1.5f, 1, 1});
       t.AddMask({2.3f, 0.7f}, {1, 2, 1});
       SpriteRenderer* in = t.AddSprite("In", {-1, -1}, t.SplitSprite(kGreen, kYellow, 300, 120), 4);
       in->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
       SpriteRenderer* out = t.AddSprite("Out", {2, 1}, t.SolidSprite(kGreen, 250, 250), 5);
       out->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
     }},
    {"RenderTextureOnASprite",
     [](ShownWindowTest& t) {
       t.Furnish();
       Camera* board = t.AddTextureCamera({40, 0, -10}, 320, 180, 0.9f, kYellow);
       t.AddSprite("OnBoard", {40, 0}, t.SolidSprite(kRed, 60, 60), 0);
       t.AddSprite("Board", {-4, -3}, Sprite::Create(board->targetTexture), 6);
     }},
    {"CameraMovedAndZoomed",
     [](ShownWindowTest& t) {
       t.Furnish();
       t.mainCamera()->transform().SetPosition({0.333f, -0.25f, -10});
       t.mainCamera()->orthographicSize = 4.1f;
     }},
};

class ShownWindowScene : public ShownWindowTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(ShownWindowScene, LooksTheSameAsHeadlessOnScreenAndReadBack) {
  GetParam().build(*this);
  Step();  // Awake, Start and a first frame
  DrawBoth();
  EXPECT_TRUE(SamePicture(windowed.get(), headless.get())) << "read back";
  EXPECT_TRUE(SamePicture(BackBuffer().get(), headless.get())) << "on screen";
  EXPECT_EQ(onScreen->stats().items, renderer->stats().items);
  EXPECT_EQ(onScreen->stats().maskGroups, renderer->stats().maskGroups);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShownWindowScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// A horizontal edge exactly on a row of pixel centres belongs to the row on one side of it in a
// texture and to the row on the other side in the window (GL's tie rule, seen from y flipped):
// on screen such a sprite may stand one row lower. What is read back stays exact.
TEST_F(ShownWindowTest, AnEdgeOnPixelCentresMayMoveOneRowOnScreenButReadsBackExactly) {
  AddSprite("Tie", {-2.005f, 1.505f}, SolidSprite(kGreen, 64, 64), 1);  // edges at x, y = k + 0.5
  Step();
  DrawBoth();
  EXPECT_TRUE(SamePicture(windowed.get(), headless.get()));
  const auto screen = BackBuffer();
  ASSERT_TRUE(screen);
  // The sprite covers 64 rows either way, and the columns are the same.
  const auto column = [](const Texture& t, int x) {
    int rows = 0, first = -1;
    for (int y = 0; y < t.height; ++y)
      if (t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 1] == 255 && (rows++ == 0)) first = y;
    return std::pair{rows, first};
  };
  const auto [screenRows, screenTop] = column(*screen, 760);
  const auto [headlessRows, headlessTop] = column(*headless, 760);
  EXPECT_EQ(screenRows, 64);
  EXPECT_EQ(headlessRows, 64);
  EXPECT_LE(std::abs(screenTop - headlessTop), 1);
}

TEST_F(ShownWindowTest, ReadBackShowsTheFrameDrawnNotTheWorldChangedSince) {
  SpriteRenderer* cup = AddSprite("Cup", {-2, 0}, SolidSprite(kRed, 100, 100), 1);
  Step();  // drawn by the newest renderer: the shown one
  const Renderer::Stats stats = onScreen->stats();
  cup->transform().SetPosition({2, 0, 0});  // after the frame: not on screen yet
  frame = onScreen->ReadFrame();
  EXPECT_TRUE(Near(At({-2, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({2, 0}), Expect(kBackground)));
  // A second read gives the same; the stats are still those of the frame on screen.
  EXPECT_TRUE(SamePicture(onScreen->ReadFrame().get(), frame.get()));
  EXPECT_EQ(onScreen->stats().items, stats.items);
  EXPECT_EQ(onScreen->stats().drawCalls, stats.drawCalls);
  // The next frame replaces it.
  Step();  // drawn by the newest renderer: the shown one
  frame = onScreen->ReadFrame();
  EXPECT_TRUE(Near(At({-2, 0}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({2, 0}), Expect(kRed)));
}

TEST_F(ShownWindowTest, ALeftOutFrameKeepsThePictureOnScreenReadable) {
  onScreen->skipUnchangedFrames = true;
  AddSprite("Cup", {1, 1}, SolidSprite(kYellow, 80, 80), 1);
  Step();  // drawn by the newest renderer: the shown one
  Step();  // drawn by the newest renderer: the shown one
  ASSERT_EQ(onScreen->framesSkipped(), 1);
  frame = onScreen->ReadFrame();
  EXPECT_TRUE(Near(At({1, 1}), Expect(kYellow)));
}

TEST_F(ShownWindowTest, NothingToReadBeforeTheFirstFrame) {
  EXPECT_EQ(onScreen->ReadFrame(), nullptr);
  onScreen->Finish();  // waits for nothing, harmlessly
  EXPECT_EQ(onScreen->framesDrawn(), 0);
}

}  // namespace
}  // namespace casita::test
