// The game window: an SDL2 window with its SDL renderer (OpenGL), or a hidden one for headless
// runs (SDL's offscreen video driver), or a null window when neither can be made (logic still
// runs, nothing is drawn). The event pump feeds casita::Input: the mouse and the first finger
// of a touch screen are the one pointer; Escape, 1-5 reach the game; F11 toggles fullscreen.
//
//   auto window = Window::Create({.width = 1280, .height = 720, .headless = false});
//   while (window->PumpEvents() == PumpResult::Continue) world.Step(dt);
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace casita {

enum class PumpResult { Continue, Quit };

struct WindowOptions {
  int width = 1280;   // window size in screen points (headless: the drawable in pixels)
  int height = 720;
  bool headless = false;  // offscreen video driver, no visible window
  std::string title = "Casita";
  std::string icon;   // a PNG file shown as the window's icon; none when empty
  std::string appId;  // the class the desktop matches to the menu entry (X11 WM_CLASS, Wayland app id)
};

class Window {
 public:
  // The real window, or a null window when SDL cannot make one (the log says why).
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  static std::unique_ptr<Window> CreateNull(const WindowOptions& options = {});

  virtual ~Window() = default;

  // Takes the pending events: pointer and keys into Input, resizes into Screen::width/height.
  // Quit when the player closed the window.
  virtual PumpResult PumpEvents() = 0;
  virtual void ToggleFullscreen() = 0;
  virtual bool fullscreen() const = 0;
  virtual bool headless() const = 0;
  // A window a player can see: a real one on a display. False for the null window, headless
  // runs, and a driver that draws nowhere (offscreen, dummy) unless SDL_VIDEODRIVER asked for it.
  virtual bool visible() const = 0;
  // Pixels of the drawable (high-DPI aware).
  virtual int drawableWidth() const = 0;
  virtual int drawableHeight() const = 0;
  // nullptr for the null window.
  virtual SDL_Renderer* sdlRenderer() const = 0;
  virtual SDL_Window* sdlWindow() const = 0;
};

}  // namespace casita
