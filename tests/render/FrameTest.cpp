// The frame around the sprites: items submitted by other systems (world and screen space,
// through collectors), screenshots, recovery after a device reset, and the null renderer.
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace casita::test {
namespace {

// The tests put sprites and collector-submitted geometry into one scene, draw a frame and compare
// single pixels of it, with the log showing what the renderer refused. At takes world units with y
// up, Pixel takes raw pixels with row 0 at the top. A collector is asked again in each frame until
// it is removed, so the vertex lists it captures by reference must outlive the last frame drawn.
// The null renderer tests at the end build their own Window and Renderer and run frames by
// stepping the world.
class FrameTest : public RenderTest {
 protected:
  // The name is the same in each run, so a file left by an earlier run can still be there; the
  // caller removes it first.
  static std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("casita_render_" + name)).string();
  }
};

// A square of `size` around `centre`, as two triangles.
std::vector<DrawVertex> Square(Vec2 centre, float size, Color c) {
  // Corners run bottom left, bottom right, top right, top left. Texture v counts downwards, so the
  // bottom corners have v 1 and a picture stands upright. Centre {1.5, 0} with size 1 gives x 1 to
  // 2 and y -0.5 to 0.5.
  const float h = size / 2;
  return {{{centre.x - h, centre.y - h}, {0, 1}, c}, {{centre.x + h, centre.y - h}, {1, 1}, c},
          {{centre.x + h, centre.y + h}, {1, 0}, c}, {{centre.x - h, centre.y + h}, {0, 0}, c}};
}
// Both triangles share the diagonal from corner 0 to corner 2: the first is the lower right half,
// the second the upper left.
constexpr int kSquare[6] = {0, 1, 2, 0, 2, 3};

TEST_F(FrameTest, CollectedItemsSortAmongSpritesAndTheOverlayGoesOnTop) {
  AddSprite("Sprite", {0, 0}, SolidSprite(kRed, 300, 300), 5);
  // Hides the fixture's world inside this test.
  const auto world = Square({0, 0}, 1, kBlue);
  const auto below = Square({1.5f, 0}, 1, kBlue);  // x 1..2, half under the sprite
  // At 100 pixels a unit this covers world y 0.7 to 1.3, so the probe at 1.1 is inside it and
  // still over the sprite, which reaches 1.5.
  const auto screen = Square({960, 540 + 100}, 60, kGreen);  // pixels, y up: world (0, 1)
  const auto screenOverWorld = Square({960, 540}, 20, kYellow);
  const int id = renderer->AddCollector([&](Renderer& r) {
    r.Submit({.sortingOrder = 6, .vertices = world, .indices = kSquare});    // above the sprite
    r.Submit({.sortingOrder = 4, .vertices = below, .indices = kSquare});    // under it
    r.Submit({.space = DrawSpace::Screen, .sortingOrder = -100, .vertices = screen, .indices = kSquare});
    r.Submit({.space = DrawSpace::Screen, .vertices = screenOverWorld, .indices = kSquare});
  });
  DrawFrame();
  // Off centre on purpose: the yellow overlay covers 0.1 around the origin, the blue square 0.5.
  EXPECT_TRUE(Near(At({0.3f, 0.3f}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({1.3f, 0}), Expect(kRed)));    // the lower item is hidden by the sprite
  EXPECT_TRUE(Near(At({1.7f, 0}), Expect(kBlue)));   // and shows beyond it
  EXPECT_TRUE(Near(At({0, 1.1f}), Expect(kGreen)));  // overlay over the sprite despite order -100
  EXPECT_TRUE(Near(At({0, 0}), Expect(kYellow)));
  renderer->RemoveCollector(id);
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({0, 1.1f}), Expect(kRed)));
}

TEST_F(FrameTest, SubmittedTexturesCullingAndBadItems) {
  auto tex = Texture::Create(2, 1, kGreen);
  // Four bytes make one texel, so offset 4 is the second one. The quad spans x -1 to 1 with texel
  // centres at -0.5 and 0.5; the probes at -0.7 and 0.7 stay out of the strip between them, where
  // filtering could mix the colours.
  std::copy_n(Texture::Create(1, 1, kYellow)->rgba.data(), 4, &tex->rgba[4]);  // right texel yellow
  const auto quad = Square({0, 0}, 2, Color::White());
  const auto culled = Square({3, 0}, 1, kRed);
  const auto triangleless = Square({-3, 0}, 1, kRed);
  // Index 9 is past the four vertices, which spoils the second triangle only.
  const int badIndices[6] = {0, 1, 2, 0, 2, 9};
  renderer->AddCollector([&](Renderer& r) {
    r.Submit({.texture = tex, .vertices = quad, .indices = kSquare});
    r.Submit({.objectLayer = 5, .vertices = culled, .indices = kSquare});
    r.Submit({.vertices = std::span(triangleless).first(4)});  // 4 vertices, no indices
    r.Submit({.vertices = triangleless, .indices = badIndices});
  });
  // Clears bit 5, so this camera leaves out the item on object layer 5.
  camera->cullingMask = ~(1 << 5);
  DrawFrame();
  EXPECT_TRUE(Near(At({-0.7f, 0}), Expect(kGreen)));
  EXPECT_TRUE(Near(At({0.7f, 0}), Expect(kYellow)));
  EXPECT_TRUE(Near(At({3, 0}), Expect(kBackground)));
  // The good triangle of the bad item is drawn; the one with the stray index is not.
  EXPECT_TRUE(Near(At({-2.8f, -0.3f}), Expect(kRed)));
  // This point is 0.2 left of and 0.3 above the square's centre, hence in the upper left triangle.
  EXPECT_TRUE(Near(At({-3.2f, 0.3f}), Expect(kBackground)));
  EXPECT_TRUE(Log::Contains("render: a draw item without indices needs whole triangles, skipped"));
  EXPECT_TRUE(Log::Contains("render: a draw item has an index out of range"));
}

TEST_F(FrameTest, HierarchyIndexFollowsTheSceneOrder) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  // Made after B but placed under A: the scene order is A, Child, B, while the order of creation
  // would put B before Child.
  GameObject* child = Make("Child", {}, &a->transform());
  GameObject* hidden = Make("Hidden");
  hidden->SetActive(false);
  int ia = 0, ib = 0, ic = 0, ih = 0;
  renderer->AddCollector([&](Renderer& r) {
    ia = r.HierarchyIndex(*a);
    ib = r.HierarchyIndex(*b);
    ic = r.HierarchyIndex(*child);
    ih = r.HierarchyIndex(*hidden);
  });
  DrawFrame();
  EXPECT_LT(ia, ic);
  EXPECT_LT(ic, ib);
  // An inactive object has no place in the order. The variable starts at 0, so -1 can only come
  // from the call.
  EXPECT_EQ(ih, -1);
}

TEST_F(FrameTest, ScreenshotIsAPngOfTheLastFrame) {
  const std::string file = TempFile("shot.png");
  std::filesystem::remove(file);
  EXPECT_FALSE(renderer->SaveScreenshot(file));
  EXPECT_TRUE(Log::Contains("render: no frame drawn yet, no screenshot"));
  AddSprite("S", {-2, 1}, SolidSprite(kGreen));
  DrawFrame();
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory to r, g, b, a whatever format the file was loaded in,
  // which px relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1920);
  EXPECT_EQ(rgba->h, 1080);
  auto px = [&](int x, int y) {
    // Rows are stepped by pitch, since a surface row may be padded beyond its width times 4.
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(Near(px(960 - 200, 540 - 100), Expect(kGreen)));  // world (-2, 1), top row first
  EXPECT_TRUE(Near(px(960 + 200, 540 + 100), Expect(kBackground)));
  SDL_FreeSurface(rgba);
  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(Log::Contains("render: cannot write screenshot /nonexistent-dir/shot.png"));
  std::filesystem::remove(file);
}

TEST_F(FrameTest, TexturesComeBackAfterADeviceReset) {
  AddSprite("S", {0, 0}, SolidSprite(kRed));
  DrawFrame();
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
  e.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&e);
  // Pushed events only wait in SDL's queue; they must be pumped before the next frame for the
  // reset to be noticed.
  window().PumpEvents();
  DrawFrame();
  EXPECT_TRUE(Log::Contains("render: device reset, textures are made again"));
  EXPECT_TRUE(Near(At({0, 0}), Expect(kRed)));
  EXPECT_TRUE(Near(At({2, 0}), Expect(kBackground)));
}

TEST_F(FrameTest, NoCameraClearsToBlackUnderTheOverlay) {
  camera->gameObject().SetActive(false);
  const auto screen = Square({100, 100}, 50, kGreen);
  renderer->AddCollector([&](Renderer& r) {
    r.Submit({.space = DrawSpace::Screen, .vertices = screen, .indices = kSquare});
  });
  AddSprite("S", {0, 0}, SolidSprite(kRed));
  DrawFrame();
  // The sprite lies at this very pixel, so black shows that the world was not drawn at all.
  EXPECT_TRUE(Near(Pixel(960, 540), {0, 0, 0}));
  // Screen space counts y from the bottom, Pixel from the top: y 100 is row 980.
  EXPECT_TRUE(Near(Pixel(100, 1080 - 100), Expect(kGreen)));
  EXPECT_EQ(LogCount("render: no camera in the scene"), 1);
}

// The null renderer: frames run and collectors are asked as usual, nothing is read back.
class NullRendererTest : public TestWorld {};

TEST_F(NullRendererTest, FramesRunWithoutDrawingAndScreenshotsFail) {
  auto window = Window::CreateNull({.width = 800, .height = 600});
  Renderer renderer(*world, *window);
  EXPECT_FALSE(renderer.drawing());
  EXPECT_EQ(Screen::width, 800);
  int collected = 0;
  renderer.AddCollector([&](Renderer&) { ++collected; });
  world->Step(dt);
  world->Step(dt);
  // Stepping the world is what runs the frames: two steps, two calls of the collector.
  EXPECT_EQ(collected, 2);
  EXPECT_EQ(renderer.framesDrawn(), 2);
  EXPECT_EQ(renderer.ReadFrame(), nullptr);
  EXPECT_FALSE(renderer.SaveScreenshot("x.png"));
  EXPECT_TRUE(Log::Contains("render: no renderer, no screenshot x.png"));
}

TEST_F(NullRendererTest, AWindowThatCannotOpenFallsBackToTheNullWindow) {
  CloseSharedWindow();  // so that SDL's video starts again, on the driver named below
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "something else keeps SDL's video up";
  // Override priority makes the hint win over a video driver named in the environment.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  auto window = Window::Create({.width = 640, .height = 480});
  // Reset before the first assertion that could leave the test, so that later windows do not get
  // the bad driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->sdlRenderer(), nullptr);
  EXPECT_EQ(window->PumpEvents(), PumpResult::Continue);
  // SDL's own error text stands between the two parts and can vary, so they are looked for
  // separately.
  EXPECT_TRUE(Log::Contains("window: cannot open (video: "));
  EXPECT_TRUE(Log::Contains("), running without drawing"));
  Renderer renderer(*world, *window);
  EXPECT_FALSE(renderer.drawing());
  world->Step(dt);
  EXPECT_EQ(Screen::width, 640);
}

}  // namespace
}  // namespace casita::test
