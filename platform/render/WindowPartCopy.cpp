// Kept out of the unity batches: SDL_syswm.h brings Xlib's macros (None, Bool, Status).
#include "platform/render/WindowPartCopy.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

namespace casita {

// Finds out whether part of the back buffer can be copied to an X11 window, and wraps the GLX
// function that does it. The checks build on each other: the renderer and window come first, then
// the current GL context, then the strings and functions looked up through it. Each failed check
// returns null with its reason in `why`, while success puts the GL renderer's name there. The
// object stores the SDL renderer, display and window without owning them, so they must outlive it.
std::unique_ptr<WindowPartCopy> WindowPartCopy::For(SDL_Renderer* sdl, std::string& why) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* env = std::getenv("CASITA_PARTIAL_PRESENT");
  if (env && std::strcmp(env, "0") == 0) {
    why = "turned off by CASITA_PARTIAL_PRESENT=0";
    return nullptr;
  }
  SDL_Window* window = sdl ? SDL_RenderGetWindow(sdl) : nullptr;
  SDL_RendererInfo info{};
  if (!window || SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) {
    why = "not an OpenGL renderer";
    return nullptr;
  }
  SDL_SysWMinfo wm;
  // SDL reads this version to know which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) {
    why = "not an X11 window";
    return nullptr;
  }
  // The SDL renderer's context is current on this thread once its queued work is flushed.
  SDL_RenderFlush(sdl);
  if (!SDL_GL_GetCurrentContext()) {
    why = "no current GL context";
    return nullptr;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* renderer = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!renderer || !(std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                     std::strstr(renderer, "swrast"))) {
    why = std::string("GL draws on ") + (renderer ? renderer : "an unknown device") + ", frames are swapped";
    return nullptr;
  }
  using QueryExtensions = const char* (*)(Display*, int);
  auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  Display* display = wm.info.x11.display;
  const char* extensions = query ? query(display, DefaultScreen(display)) : nullptr;
  auto copy = reinterpret_cast<CopyFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  // GLX may return a non-null address for a function the driver lacks, so the extension string has
  // to list it too.
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer") || !copy) {
    why = std::string(renderer) + " without GLX_MESA_copy_sub_buffer";
    return nullptr;
  }
  why = std::string(renderer) + " under X11";
  return std::unique_ptr<WindowPartCopy>(new WindowPartCopy(sdl, display, wm.info.x11.window, copy));
#else
  (void)sdl;
  why = "no X11 in this build";
  return nullptr;
#endif
}

void WindowPartCopy::Copy(const SDL_Rect& part, int windowHeight) const {
  // In a window 1080 high, a part at y 100 with height 50 starts at GL row 1080 - 100 - 50 = 930.
  SDL_RenderFlush(sdl_);
  // GL counts rows from the bottom.
  copy_(display_, drawable_, part.x, windowHeight - part.y - part.h, part.w, part.h);
}

}  // namespace casita
