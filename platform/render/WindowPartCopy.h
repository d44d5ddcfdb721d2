// Showing only the part of a frame that changed. Software GL under X (Mesa's llvmpipe, what a
// desktop without a GPU driver and every Xvfb run draw with) shows a frame by copying the whole
// back buffer to the X server: about a millisecond at 1920x1080 whatever changed. There a frame
// that differs from the one on screen only in part is shown by copying that part
// (GLX_MESA_copy_sub_buffer); the rest of the window shows it already. Every other driver keeps
// swapping: on a GPU a swap is a page flip, and a copy past it could tear.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace casita {

class WindowPartCopy {
 public:
  // nullptr unless `sdl` draws with software GL into an X11 window that can copy a part of its
  // back buffer (and CASITA_PARTIAL_PRESENT is not "0"); `why` says what was found.
  static std::unique_ptr<WindowPartCopy> For(SDL_Renderer* sdl, std::string& why);

  // Copies `part` (window pixels, y down) of the back buffer to the window, after the drawing
  // queued so far (SDL's queue is flushed first).
  void Copy(const SDL_Rect& part, int windowHeight) const;

  using CopyFn = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

 private:
  WindowPartCopy(SDL_Renderer* sdl, void* display, unsigned long drawable, CopyFn copy)
      : sdl_(sdl), display_(display), drawable_(drawable), copy_(copy) {}
  SDL_Renderer* sdl_;
  void* display_;
  unsigned long drawable_;
  CopyFn copy_;
};

}  // namespace casita
