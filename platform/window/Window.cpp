// The SDL window (visible or headless) and the null window, and the event pump that turns
// mouse, touch and key events into casita::Input.
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include <cstdlib>
#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace casita {

// ==== [SECTION] the null window ===============================================================

namespace {

class NullWindow final : public Window {
 public:
  explicit NullWindow(const WindowOptions& o) : width_(o.width > 0 ? o.width : 1280), height_(o.height > 0 ? o.height : 720) {
    Screen::width = width_;
    Screen::height = height_;
  }
  PumpResult PumpEvents() override { return PumpResult::Continue; }
  void ToggleFullscreen() override {}
  bool fullscreen() const override { return false; }
  bool headless() const override { return true; }
  bool visible() const override { return false; }
  int drawableWidth() const override { return width_; }
  int drawableHeight() const override { return height_; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }
  SDL_Window* sdlWindow() const override { return nullptr; }

 private:
  int width_, height_;
};

// ==== [SECTION] the SDL window ================================================================

class SdlWindow final : public Window {
 public:
  ~SdlWindow() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Empty on success, else why it failed (the SDL side is cleaned up by the destructor).
  std::string Open(const WindowOptions& o);

  PumpResult PumpEvents() override;
  void ToggleFullscreen() override;
  bool fullscreen() const override { return fullscreen_; }
  bool headless() const override { return headless_; }
  bool visible() const override;
  int drawableWidth() const override { return drawableW_; }
  int drawableHeight() const override { return drawableH_; }
  SDL_Renderer* sdlRenderer() const override { return renderer_; }
  SDL_Window* sdlWindow() const override { return window_; }

 private:
  void SetIcon(const std::string& file);
  void UpdateSize();
  Vec2 MouseToScreen(int x, int y) const;
  Vec2 FingerToScreen(float x, float y) const;
  void Key(const SDL_KeyboardEvent& k);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoUp_ = false;
  bool headless_ = false;
  bool fullscreen_ = false;
  int drawableW_ = 0, drawableH_ = 0;
  int windowW_ = 0, windowH_ = 0;
  // The one pointer: the mouse's left button, or the first finger down (until it lifts).
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_TouchID touch_ = 0;
  SDL_FingerID finger_ = 0;
  Vec2 last_{};
};

SDL_Renderer* MakeRenderer(SDL_Window* w, std::string& why) {
  // OpenGL first (Mesa's software GL headless), then GLES2, then whatever SDL has.
  for (const char* driver : {"opengl", "opengles2", static_cast<const char*>(nullptr)}) {
    if (driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    else SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      if (info.flags & SDL_RENDERER_TARGETTEXTURE) return r;
      SDL_DestroyRenderer(r);
      why = std::string("renderer ") + info.name + " cannot draw into textures";
      continue;
    }
    why = SDL_GetError();
  }
  return nullptr;
}

std::string SdlWindow::Open(const WindowOptions& o) {
  headless_ = o.headless;
  // Headless always means the offscreen driver, whatever the environment says.
  if (headless_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // SDL names a driver only with batching off unless told; our draws rely on it.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!headless_) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // The desktop matches a window to its menu entry (and its icon) by this class; a class the
  // environment already names is kept.
  if (!o.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("video: ") + SDL_GetError();
  videoUp_ = true;

  const int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
  if (headless_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return std::string("window: ") + SDL_GetError();
  SetIcon(o.icon);
  std::string why;
  renderer_ = MakeRenderer(window_, why);
  if (!renderer_) return "renderer: " + why;
  UpdateSize();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Write("window: " + std::to_string(drawableW_) + "x" + std::to_string(drawableH_) + " on " + info.name + " (" +
             SDL_GetCurrentVideoDriver() + ")");
  return {};
}

// A window without its icon is still a window: a file that cannot be read is one log line.
void SdlWindow::SetIcon(const std::string& file) {
  if (file.empty()) return;
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    Log::Write("window: cannot read the icon " + file + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  Log::Write("window: icon " + file);
}

void SdlWindow::UpdateSize() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  if (SDL_GetRendererOutputSize(renderer_, &drawableW_, &drawableH_) != 0 || drawableW_ <= 0 || drawableH_ <= 0) {
    drawableW_ = windowW_;
    drawableH_ = windowH_;
  }
  Screen::width = drawableW_;
  Screen::height = drawableH_;
}

// Window points (y down) to drawable pixels with y up, as Input and the cameras count.
Vec2 SdlWindow::MouseToScreen(int x, int y) const {
  const float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / windowW_ : 1;
  const float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / windowH_ : 1;
  return {x * sx, drawableH_ - y * sy};
}

// Fingers come normalised 0..1 over the window, y down.
Vec2 SdlWindow::FingerToScreen(float x, float y) const { return {x * drawableW_, (1 - y) * drawableH_}; }

void SdlWindow::Key(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: Input::QueueKey(KeyCode::Escape); break;
    case SDLK_1: case SDLK_KP_1: Input::QueueKey(KeyCode::Alpha1); break;
    case SDLK_2: case SDLK_KP_2: Input::QueueKey(KeyCode::Alpha2); break;
    case SDLK_3: case SDLK_KP_3: Input::QueueKey(KeyCode::Alpha3); break;
    case SDLK_4: case SDLK_KP_4: Input::QueueKey(KeyCode::Alpha4); break;
    case SDLK_5: case SDLK_KP_5: Input::QueueKey(KeyCode::Alpha5); break;
    case SDLK_F11: Input::QueueKey(KeyCode::F11); break;  // the app toggles fullscreen on it
    default: break;
  }
}

PumpResult SdlWindow::PumpEvents() {
  PumpResult result = PumpResult::Continue;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: result = PumpResult::Quit; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) result = PumpResult::Quit;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        // A press that loses its window (another app took focus) must not stay held for ever.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown_ || fingerDown_)) {
          Input::QueuePointerUp(last_);
          mouseDown_ = fingerDown_ = false;
        }
        break;
      // SDL repeats each touch as mouse events marked SDL_TOUCH_MOUSEID; the finger events
      // below already carry it, so those are dropped and a tap is handled once.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        last_ = MouseToScreen(e.button.x, e.button.y);
        mouseDown_ = true;
        Input::QueuePointerDown(last_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        last_ = MouseToScreen(e.button.x, e.button.y);
        mouseDown_ = false;
        Input::QueuePointerUp(last_);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        last_ = MouseToScreen(e.motion.x, e.motion.y);
        Input::QueuePointerMove(last_);
        break;
      case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_) break;  // only the first finger is the pointer
        fingerDown_ = true;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        last_ = FingerToScreen(e.tfinger.x, e.tfinger.y);
        Input::QueuePointerDown(last_);
        break;
      case SDL_FINGERMOTION:
        if (!fingerDown_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) break;
        last_ = FingerToScreen(e.tfinger.x, e.tfinger.y);
        Input::QueuePointerMove(last_);
        break;
      case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        last_ = FingerToScreen(e.tfinger.x, e.tfinger.y);
        Input::QueuePointerUp(last_);
        break;
      case SDL_KEYDOWN: Key(e.key); break;
      default: break;
    }
  }
  UpdateSize();
  return result;
}

bool SdlWindow::visible() const {
  if (headless_ || !window_) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string d = driver;
  if (d != "offscreen" && d != "dummy") return true;
  // Asked for by name (tests, screenshots on a server): that is what the user wants.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && d == asked;
}

void SdlWindow::ToggleFullscreen() {
  if (headless_) return;
  const bool want = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Write(std::string("window: cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = want;
  UpdateSize();
}

}  // namespace

// ==== [SECTION] the factory ===================================================================

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  auto w = std::make_unique<SdlWindow>();
  const std::string why = w->Open(options);
  if (why.empty()) return w;
  w.reset();
  Log::Write("window: cannot open (" + why + "), running without drawing");
  return CreateNull(options);
}

std::unique_ptr<Window> Window::CreateNull(const WindowOptions& options) {
  return std::make_unique<NullWindow>(options);
}

}  // namespace casita
