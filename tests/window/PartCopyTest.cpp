// A shown window drawn with software GL under X shows a frame that changed only in part by
// copying that part to the X server. What the server shows must be, pixel for pixel, the frame
// the renderer drew: the window is read back from the server (Xlib) after every frame of a
// table of changes and compared with the renderer's own read-back of that frame. (The boxes'
// edges keep off pixel centres: an edge exactly on one may fall to either side of it when the
// read-back draws the frame again into a texture.)
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/window/Window.h"
#include "support/TestWorld.h"

// Xlib last: its macros (None, Bool, Status) would break the game's headers.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace casita::test {
namespace {

constexpr int kW = 960, kH = 540;

// A private X server for this program, started with the first test and ended with the last.
class XServer {
 public:
  static XServer& Get() {
    static XServer server;
    return server;
  }
  bool up() const { return !display_.empty(); }
  const std::string& why() const { return why_; }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it takes connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start (apt-get install xvfb)";
      return;
    }
    display_ = ":" + number;
  }
  pid_t pid_ = -1;
  std::string display_, why_;
  friend class PartCopyTest;
};

class PartCopyTest : public TestWorld {
 protected:
  static void SetUpTestSuite() {
    XServer& x = XServer::Get();
    if (!x.up()) return;
    setenv("DISPLAY", x.display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);  // Xvfb paces swaps at 60 Hz otherwise
    window_ = Window::Create({.width = kW, .height = kH, .headless = false}).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }

  void SetUp() override {
    if (!XServer::Get().up()) GTEST_SKIP() << XServer::Get().why();
    ASSERT_TRUE(window_ && window_->sdlRenderer() && window_->visible()) << SDL_GetError();
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    renderer = std::make_unique<Renderer>(*world, *window_);
    // The window is mapped and exposed before the first frame.
    for (int i = 0; i < 20; ++i) window_->PumpEvents(), SDL_Delay(5);
  }
  void TearDown() override { renderer.reset(); }

  // What the X server shows in the window, as RGB rows from the top.
  std::vector<uint8_t> OnServer() const {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window_->sdlWindow(), &wm)) return {};
    Display* d = wm.info.x11.display;
    XImage* img = XGetImage(d, wm.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<uint8_t> out(static_cast<std::size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        uint8_t* o = &out[(static_cast<std::size_t>(y) * kW + x) * 3];
        o[0] = static_cast<uint8_t>((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
        o[1] = static_cast<uint8_t>((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
        o[2] = static_cast<uint8_t>((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
      }
    XDestroyImage(img);
    return out;
  }

  // Draws a frame; the server's picture must equal the renderer's read-back of it.
  ::testing::AssertionResult FrameShownAsDrawn() {
    world->Step(1.0f / 60);
    const auto drawn = renderer->ReadFrame();
    const auto shown = OnServer();
    if (!drawn || shown.empty()) return ::testing::AssertionFailure() << "nothing to compare";
    if (drawn->width != kW || drawn->height != kH)
      return ::testing::AssertionFailure() << "frame of " << drawn->width << "x" << drawn->height;
    int differing = 0, fx = -1, fy = -1;
    std::string first;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint8_t* a = &drawn->rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
        const uint8_t* b = &shown[(static_cast<std::size_t>(y) * kW + x) * 3];
        if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
        if (differing++ == 0) {
          fx = x, fy = y;
          first = "drawn " + std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + std::to_string(a[2]) + " shown " +
                  std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]);
        }
      }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels of the window differ from the frame, the first at ("
                                         << fx << ", " << fy << "): " << first;
  }

  SpriteRenderer* AddBox(const std::string& name, Vec3 at, Color c, int w = 60, int h = 60, int order = 0) {
    GameObject* go = Make(name, at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto t = Texture::Create(w, h, c);
    t->name = name;
    sr->sprite = Sprite::Create(t, {0.5f, 0.5f}, 100);
    sr->sortingOrder = order;
    return sr;
  }

  static Window* window_;
  std::unique_ptr<Renderer> renderer;
};

Window* PartCopyTest::window_ = nullptr;

// How much of the window a change must send to the server.
enum class Shows { Nothing, Part, Whole };

struct Change {
  const char* what;
  Shows shows;
  std::function<void(PartCopyTest&, std::vector<SpriteRenderer*>&, Camera&)> apply;
};

TEST_F(PartCopyTest, TheWindowShowsEveryFrameAsDrawnSendingOnlyWhatChanged) {
  std::vector<SpriteRenderer*> boxes;
  boxes.push_back(AddBox("red", {-2, 1, 0}, {1, 0, 0, 1}));
  boxes.push_back(AddBox("green", {1.5f, -1, 0}, {0, 1, 0, 1}, 80, 40, 1));
  boxes.push_back(AddBox("blue", {1.8f, -1.1f, 0}, {0, 0, 1, 0.5f}, 52, 52, 2));
  boxes.push_back(AddBox("wide", {0, 2, 0}, {1, 1, 0, 1}, 200, 32));
  // An overlay item in screen pixels, moved by the table.
  Vec2 overlayAt{100, 100};
  std::vector<DrawVertex> overlay(6);
  renderer->AddCollector([&](Renderer& r) {
    const float x = overlayAt.x, y = overlayAt.y;
    const Vec2 corners[6] = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y}, {x + 40, y + 40}, {x, y + 40}};
    for (int i = 0; i < 6; ++i) overlay[i] = {corners[i], {0, 0}, {1, 1, 1, 1}};
    DrawItem item;
    item.space = DrawSpace::Screen;
    item.vertices = overlay;
    r.Submit(item);
  });

  const std::vector<Change> table = {
      {"the first frame", Shows::Whole, [](auto&, auto&, Camera&) {}},
      {"nothing changed", Shows::Nothing, [](auto&, auto&, Camera&) {}},
      {"a box moved by a fraction of a pixel", Shows::Part,
       [](auto&, auto& b, Camera&) { b[0]->transform().SetPosition({-2.003f, 1.002f, 0}); }},
      {"a box moved far", Shows::Part, [](auto&, auto& b, Camera&) { b[0]->transform().SetPosition({-3, -1.5f, 0}); }},
      {"a box's colour", Shows::Part, [](auto&, auto& b, Camera&) { b[1]->color = {1, 0, 1, 1}; }},
      {"a box's pixels changed in place", Shows::Part,
       [](auto&, auto& b, Camera&) {
         Texture& t = *b[3]->sprite->texture;
         for (std::size_t i = 0; i < t.rgba.size(); i += 4) t.rgba[i + 2] = 200;
         ++t.version;
       }},
      {"two overlapping boxes swapped in the order", Shows::Part,
       [](auto&, auto& b, Camera&) { std::swap(b[1]->sortingOrder, b[2]->sortingOrder); }},
      {"a box hidden", Shows::Whole, [](auto&, auto& b, Camera&) { b[2]->SetEnabled(false); }},
      {"the box shown again", Shows::Whole, [](auto&, auto& b, Camera&) { b[2]->SetEnabled(true); }},
      {"a box turned", Shows::Part,
       [](auto&, auto& b, Camera&) { b[3]->transform().SetEulerAngles({0, 0, 20}); }},
      {"the camera's clear colour", Shows::Whole, [](auto&, auto&, Camera& c) { c.backgroundColor = {0, 0, 0, 1}; }},
      {"the camera moved", Shows::Whole, [](auto&, auto&, Camera& c) { c.transform().SetPosition({0.5f, 0, -10}); }},
      {"two boxes moved to opposite corners", Shows::Whole,
       [](auto&, auto& b, Camera&) {
         b[0]->transform().SetPosition({-8.5f, 4.8f, 0});
         b[1]->transform().SetPosition({8.5f, -4.8f, 0});
       }},
      {"nothing changed again", Shows::Nothing, [](auto&, auto&, Camera&) {}},
  };
  for (const Change& c : table) {
    SCOPED_TRACE(c.what);
    c.apply(*this, boxes, *camera);
    ASSERT_TRUE(FrameShownAsDrawn());
    const int pixels = renderer->presentedPixels();
    switch (c.shows) {
      case Shows::Nothing: EXPECT_EQ(pixels, 0); break;
      case Shows::Part:
        EXPECT_GT(pixels, 0);
        EXPECT_LT(pixels, kW * kH / 4);
        break;
      case Shows::Whole: EXPECT_EQ(pixels, kW * kH); break;
    }
  }
  // The overlay: moved, then its frame with nothing else changed.
  overlayAt = {300, 200};
  EXPECT_TRUE(FrameShownAsDrawn()) << "the overlay moved";
  EXPECT_GT(renderer->presentedPixels(), 0);
  EXPECT_LT(renderer->presentedPixels(), kW * kH / 4);
}

TEST_F(PartCopyTest, AnExposedWindowIsShownWhole) {
  AddBox("red", {-2, 1, 0}, {1, 0, 0, 1});
  ASSERT_TRUE(FrameShownAsDrawn());
  ASSERT_TRUE(FrameShownAsDrawn());
  ASSERT_EQ(renderer->presentedPixels(), 0);
  // Hidden and shown again: the server may have dropped the window's picture.
  SDL_HideWindow(window_->sdlWindow());
  SDL_ShowWindow(window_->sdlWindow());
  for (int i = 0; i < 20; ++i) window_->PumpEvents(), SDL_Delay(5);
  ASSERT_TRUE(FrameShownAsDrawn());
  EXPECT_EQ(renderer->presentedPixels(), kW * kH);
}

TEST_F(PartCopyTest, SwappedWholeWhenTurnedOff) {
  renderer->presentChangedPartOnly = false;
  AddBox("red", {-2, 1, 0}, {1, 0, 0, 1});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(FrameShownAsDrawn());
    EXPECT_EQ(renderer->presentedPixels(), kW * kH);
  }
}

}  // namespace
}  // namespace casita::test
