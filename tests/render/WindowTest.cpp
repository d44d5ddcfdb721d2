// The window's event pump: mouse and the first finger are the one pointer in drawable pixels
// with y up, touches are not counted twice through SDL's synthetic mouse events, keys reach the
// game, and closing the window asks to quit.
#include <SDL.h>

#include "RenderFixture.h"

namespace casita::test {
namespace {

class WindowTest : public RenderTest {
 protected:
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  PumpResult Pump() {
    const PumpResult r = window().PumpEvents();
    Input::BeginFrame();
    return r;
  }
};

TEST_F(WindowTest, MouseIsThePointerInPixelsFromTheBottom) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Pump();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vec2(100, 1080 - 200));
  Mouse(SDL_MOUSEMOTION, 300, 1000);
  Pump();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), Vec2(300, 80));
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT);  // other buttons are not the pointer
  Mouse(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT);
  Pump();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());
  Mouse(SDL_MOUSEBUTTONUP, 300, 1000);
  Pump();
  EXPECT_TRUE(Input::pointerUp());
}

TEST_F(WindowTest, TouchIsHandledOnceAndOnlyTheFirstFingerCounts) {
  // SDL sends a finger and, for the same touch, a synthetic mouse press.
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 480, 540, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger
  Pump();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vec2(480, 540));
  Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
  Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
  Pump();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vec2(480, 540));
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  Pump();
  EXPECT_EQ(Input::pointerPosition(), Vec2(960, 810));
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONUP, 960, 270, SDL_TOUCH_MOUSEID);
  Pump();
  EXPECT_TRUE(Input::pointerUp());
  // Exactly one press and one release reached the game: nothing is left queued.
  Pump();
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(WindowTest, KeysReachTheGame) {
  struct Case {
    SDL_Keycode key;
    KeyCode expected;
  };
  const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                        {SDLK_1, KeyCode::Alpha1},      {SDLK_3, KeyCode::Alpha3},
                        {SDLK_KP_5, KeyCode::Alpha5},   {SDLK_F11, KeyCode::F11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    KeyDown(c.key);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(c.expected));
    KeyDown(c.key, true);  // held keys repeat; the game sees one press
    Pump();
    EXPECT_FALSE(Input::GetKeyDown(c.expected));
  }
  EXPECT_FALSE(window().fullscreen());  // headless windows stay as they are
}

TEST_F(WindowTest, ClosingTheWindowAsksToQuit) {
  EXPECT_EQ(Pump(), PumpResult::Continue);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  EXPECT_EQ(Pump(), PumpResult::Quit);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(Pump(), PumpResult::Quit);
}

TEST_F(WindowTest, LosingFocusReleasesAHeldPointer) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Pump();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  Pump();
  EXPECT_TRUE(Input::pointerUp());
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);  // the late release is not a second one
  Pump();
  EXPECT_FALSE(Input::pointerUp());
}

TEST_F(WindowTest, HeadlessDrawableIsTheGivenSize) {
  EXPECT_TRUE(window().headless());
  EXPECT_NE(window().sdlRenderer(), nullptr);
  Pump();
  EXPECT_EQ(window().drawableWidth(), 1920);
  EXPECT_EQ(Screen::width, 1920);
  EXPECT_EQ(Screen::height, 1080);
}

}  // namespace
}  // namespace casita::test
