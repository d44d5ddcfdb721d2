// Draws the world through SDL_Renderer (OpenGL, SDL_RenderGeometry): every sprite renderer of
// an active object, sprite masks, render-texture cameras, and whatever other systems (UI,
// text, particles) submit for the frame, sorted by (sorting layer, sorting order, farther z
// first, hierarchy). Without a device it is a null renderer: frames run, nothing is drawn.
//
// Usage (the app; tests do the same with a hidden window):
//   auto window = Window::Create({.width = 1280, .height = 720});
//   Renderer renderer(world, *window);        // installs world.render; destroy before the world
//   while (window->PumpEvents() == PumpResult::Continue) world.Step(dt);  // Step draws
//   renderer.SaveScreenshot("shot.png");
// Behaviours reach it through Renderer::current(), e.g. to read back a render texture at the
// end of a frame: `if (Renderer* r = Renderer::current()) r->ReadPixels(*rtexture, *tex);`.
//
// Other systems draw by submitting items for the frame, best from a collector that the
// renderer calls each frame after LateUpdate and before sorting:
//   int id = renderer.AddCollector([](Renderer& r) {
//     DrawVertex v[4] = {...};                 // world units, or drawable pixels with y up
//     int tri[6] = {0, 1, 2, 0, 2, 3};
//     r.Submit({.space = DrawSpace::Screen, .sortingOrder = canvasOrder,
//               .hierarchy = r.HierarchyIndex(go), .texture = tex, .vertices = v, .indices = tri});
//   });
//   renderer.RemoveCollector(id);              // when the system goes away
// Submit copies the vertices, so they may live on the caller's stack. World items are drawn by
// every camera whose cullingMask has the item's objectLayer; Screen items are drawn once, after
// the main camera's world, as the overlay (UI canvases), sorted among themselves by the same key.
//
// Cameras: those with a targetTexture draw first (by depth), then Camera::main() draws the
// screen; other screen cameras are not drawn. A shown window's screen is drawn straight into
// its back buffer; a hidden (headless) window's into a frame texture. Destroy the renderer
// before its window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Math.h"

struct SDL_Renderer;

namespace casita {

class World;
class Window;
class GameObject;
class Camera;

// ---- types ----------------------------------------------------------------------------------

enum class DrawSpace {
  World,   // positions in world units, seen through a camera
  Screen,  // positions in pixels of the drawable, y = 0 at the bottom edge (as Input)
};

enum class BlendMode { Alpha, Additive };

struct DrawVertex {
  Vec2 position;
  Vec2 uv;  // 0..1 across the whole texture, v = 0 at the top row (as Texture::rgba); items
            // with coordinates beyond 0..1 are skipped (SDL cannot repeat or clamp them)
  Color color = Color::White();
};

struct DrawItem {
  DrawSpace space = DrawSpace::World;
  // Sort key: sorting layer index (SortingLayers::IndexOf; for Screen items the canvas's),
  // sorting order, z (World items only: larger z is farther and drawn first), hierarchy
  // (HierarchyIndex of the owning object: later in the hierarchy is drawn on top). Ties keep
  // the order of submission.
  int sortingLayer = 1;
  int sortingOrder = 0;
  float z = 0;
  int hierarchy = 0;
  int objectLayer = 0;  // GameObject::layer, tested against Camera::cullingMask
  std::shared_ptr<Texture> texture{};  // nullptr: untextured, vertex colours only
  std::span<const DrawVertex> vertices{};
  std::span<const int> indices{};  // triangles over `vertices`; empty: vertices are triangles
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;  // World items only
  BlendMode blend = BlendMode::Alpha;
};

// ---- the renderer ---------------------------------------------------------------------------

class Renderer {
 public:
  using Collector = std::function<void(Renderer&)>;

  // Draws into the window's renderer (a null renderer when the window has none).
  Renderer(World& world, Window& window);
  // Draws with an SDL renderer owned by the caller; nullptr makes a null renderer.
  Renderer(World& world, SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer drawing the current world (World::current()), for behaviours that read a
  // render texture back; nullptr when none draws it.
  static Renderer* current();

  // False for the null renderer.
  bool drawing() const;

  // ---- submissions (valid for the frame being drawn) ----
  void Submit(const DrawItem& item);
  int AddCollector(Collector collector);
  void RemoveCollector(int id);
  // Depth-first position of an active object in the scene this frame (for DrawItem::hierarchy);
  // -1 for an object that is not active in the hierarchy.
  int HierarchyIndex(const GameObject& go) const;

  // ---- the frame ----
  // Draws one frame (installed as world.render; call it yourself to redraw without a Step).
  void RenderFrame();
  int framesDrawn() const { return framesDrawn_; }
  // An interactive window sets this: a frame that would look exactly like the one on screen
  // (same items, vertices, textures, cameras, masks and window size) is neither drawn nor
  // presented, so an idle room costs almost nothing. Exposing or resizing the window, a device
  // reset or any change draws again. Off by default: tests and benchmarks draw every frame.
  bool skipUnchangedFrames = false;
  // Fill: a picture in the atlas keeps only its visible part there (a transparent margin is cut
  // off, and the quads drawing it with it), and a picture drawn one pixel to one texel, unturned
  // and on whole pixels, is sampled nearest; both draw exactly the same pixels as without.
  // Read each frame; trimming applies to pictures placed afterwards. Off only to compare.
  bool trimMargins = true;
  bool nearestWhereExact = true;
  // A render texture is drawn again only where this frame's items differ from those it holds
  // the picture of (a stroke growing under the finger redraws its new dots, not the whole board);
  // the rest keeps its pixels, which are exactly what a whole redraw would give. On: every render
  // texture is drawn whole each frame (only to compare).
  bool redrawTargetsInFull = false;
  // A shown window whose GL shows a frame by copying all of it to the display (software GL
  // under X, see WindowPartCopy) gets only the part of the frame that differs from the one it
  // shows; the rest of its picture is that frame already. Other windows swap. Off: every frame
  // is swapped whole (only to compare).
  bool presentChangedPartOnly = true;
  // Pixels of the last frame shown in a window: all of it after a swap, the part that changed
  // after a part copy, 0 when it showed nothing new.
  int presentedPixels() const { return presentedPixels_; }
  // Frames that skipUnchangedFrames left out (they still count in framesDrawn).
  int framesSkipped() const { return framesSkipped_; }
  // Waits until the GPU has carried out everything queued so far (for timing frames).
  void Finish();

  // ---- read-back ----
  // Pixels of a render texture (a camera's targetTexture, or any drawn texture) as RGB, 8 bits
  // a channel, top row first. False (with a log line) when there is nothing to read.
  bool ReadPixels(const Texture& source, std::vector<uint8_t>& rgb);
  // The same into a CPU texture (resized to match, alpha 255, version bumped) so that a sprite
  // can be made from it with Sprite::Create.
  bool ReadPixels(const Texture& source, Texture& destination);
  // The last drawn frame as a CPU texture (RGBA, top row first); nullptr before the first frame.
  // A shown window's frame went straight into its back buffer: it is drawn again, from the
  // same items, into a frame texture to be read.
  std::shared_ptr<Texture> ReadFrame();
  // PNG of the last drawn frame. False, with a log line, when there is none or it cannot be written.
  bool SaveScreenshot(const std::string& pngFile);

  struct Stats {
    int items = 0;       // items drawn in the last frame (all cameras)
    int drawCalls = 0;   // SDL_RenderGeometry calls
    int maskGroups = 0;  // runs of masked items composited through the mask
    int nearest = 0;     // items sampled nearest (see nearestWhereExact)
    int trimmed = 0;     // items drawn from a picture kept without its margins (trimMargins)
    int targetPixels = 0;  // render-texture pixels drawn (only where their pictures changed)
  };
  const Stats& stats() const { return stats_; }

  struct Device;  // the SDL side, absent for the null renderer
  struct Frame;   // the items of the frame being gathered

 private:
  void Collect();
  void DrawCamera(Camera& camera);
  void PrepareScreen();
  bool DrawFrameIntoTexture();
  bool SameAsShown();
  void Present(bool direct, bool exposed);

  World& world_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<Frame> shown_;  // the items of the last frame drawn straight into the window
  std::vector<std::pair<int, Collector>> collectors_;
  int nextCollectorId_ = 1;
  static inline std::vector<Renderer*> live_;  // newest last
  int framesDrawn_ = 0;
  int framesSkipped_ = 0;
  int presentedPixels_ = 0;
  Stats stats_;
};

}  // namespace casita
