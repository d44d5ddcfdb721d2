// The frame's drawing: gathers sprite renderers and submitted items, sorts them, and draws each
// camera into its target (a render texture; for the main camera the window's back buffer, or
// the frame texture that headless runs and screenshots read). Masked runs go through the
// target's alpha or an offscreen layer multiplied by the mask coverage.
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/WindowPartCopy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"

namespace casita {

// ==== [SECTION] types =========================================================================

namespace {

// Identity of one SDL renderer and its reset count: a GPU copy made under another renderer or
// before a device reset is stale and is made again.
struct DeviceToken {
  SDL_Renderer* sdl = nullptr;
  uint64_t generation = 1;
};

// What Texture::gpu holds.
struct GpuTexture {
  SDL_Texture* texture = nullptr;  // a texture of its own, when it has one
  TextureAtlas::Slot slot;         // its place in the atlas, when it has one
  std::weak_ptr<DeviceToken> owner;
  uint64_t generation = 0;
  int width = 0, height = 0;
  bool target = false;
  bool resized = false;            // changed size once: likely to again, kept out of the atlas
  // The part of the picture its atlas slot holds: all of it, or its visible pixels and a
  // one-pixel transparent border (what filtering can reach) when its margins are transparent.
  SDL_Rect kept{};
  bool whole = false;              // drawn in a way that needs all of it: never trimmed again
  bool Trimmed() const { return slot.page && (kept.x != 0 || kept.y != 0 || kept.w != width || kept.h != height); }
  GpuTexture() = default;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;
  ~GpuTexture() {
    // After the renderer is gone SDL has already freed its textures.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

struct PixelRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  void Add(float x, float y) {
    minX = std::min(minX, x); maxX = std::max(maxX, x);
    minY = std::min(minY, y); maxY = std::max(maxY, y);
  }
  void Add(const PixelRect& o) {
    Add(o.minX, o.minY);
    Add(o.maxX, o.maxY);
  }
  bool Meets(float w, float h) const { return maxX > 0 && maxY > 0 && minX < w && minY < h; }
};

// Maps world units of one camera to pixels of its target (y down, as SDL draws).
struct ViewMap {
  float cx = 0, cy = 0, sx = 1, sy = 1, halfW = 0, halfH = 0;
  SDL_FPoint World(Vec2 p) const { return {(p.x - cx) * sx + halfW, halfH - (p.y - cy) * sy}; }
};

SDL_Color ToSdl(const Color& c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool LayerInMask(int objectLayer, int cullingMask) {
  if (objectLayer < 0 || objectLayer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> objectLayer) & 1u;
}

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// ---- fill: trimmed margins and nearest sampling ----

constexpr int kTrimBorder = 1;          // texels: all that bilinear filtering reaches past a picture
constexpr float kExactPixels = 1.f / 512;  // how near a pixel centre must map to a texel centre

// The visible pixels of a picture (alpha above zero) with a transparent border of kTrimBorder
// texels; the whole picture when none of it is visible or its pixels are not there.
SDL_Rect VisiblePart(const Texture& t) {
  const SDL_Rect all{0, 0, t.width, t.height};
  if (t.rgba.size() != static_cast<std::size_t>(t.width) * t.height * 4) return all;
  int x0 = t.width, y0 = t.height, x1 = -1, y1 = -1;
  for (int y = 0; y < t.height; ++y) {
    const uint8_t* row = &t.rgba[static_cast<std::size_t>(y) * t.width * 4];
    int first = 0;
    while (first < t.width && row[first * 4 + 3] == 0) ++first;
    if (first == t.width) continue;
    int last = t.width - 1;
    while (row[last * 4 + 3] == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return all;
  x0 = std::max(0, x0 - kTrimBorder), y0 = std::max(0, y0 - kTrimBorder);
  x1 = std::min(t.width - 1, x1 + kTrimBorder), y1 = std::min(t.height - 1, y1 + kTrimBorder);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// True when the item's triangles are quads, each as kQuad over its own four vertices.
bool Quads(int count, const int* idx, int indexCount) {
  if (count % 4 != 0 || !idx || indexCount != count / 4 * 6) return false;
  for (int q = 0; q < count / 4; ++q)
    for (int i = 0; i < 6; ++i)
      if (idx[q * 6 + i] != q * 4 + kQuad[i]) return false;
  return true;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The part of a..b (either way round) inside lo..hi, as fractions of the way from a to b and the
// coordinates there; false when nothing of it is inside.
bool Cut(float a, float b, float lo, float hi, float& s0, float& s1, float& c0, float& c1) {
  c0 = std::clamp(a, lo, hi), c1 = std::clamp(b, lo, hi);
  if (a == b) {
    s0 = 0, s1 = 1;
    return a >= lo && a <= hi;
  }
  s0 = (c0 - a) / (b - a), s1 = (c1 - a) / (b - a);
  return s1 > s0;
}

// Cuts each quad of an item (pixel positions, texture coordinates 0..1 of the whole picture)
// down to `kept`, the part of the picture its atlas slot holds. Texture coordinates keep their
// place on the picture, so what is drawn is what the whole quad drew: the cut-off parts are
// transparent. A quad wholly outside collapses to a point. False when the item is not made of
// quads that can be cut so (it then needs the whole picture).
bool CutToKept(SDL_Vertex* v, int count, const int* idx, int indexCount, const SDL_Rect& kept, int w, int h) {
  const float lo[2] = {static_cast<float>(kept.x) / w, static_cast<float>(kept.y) / h};
  const float hi[2] = {static_cast<float>(kept.x + kept.w) / w, static_cast<float>(kept.y + kept.h) / h};
  const bool inside = std::all_of(v, v + count, [&](const SDL_Vertex& p) {
    return p.tex_coord.x >= lo[0] && p.tex_coord.x <= hi[0] && p.tex_coord.y >= lo[1] && p.tex_coord.y <= hi[1];
  });
  if (inside) return true;
  if (!Quads(count, idx, indexCount)) return false;
  for (int q = 0; q < count / 4; ++q) {
    SDL_Vertex* c = v + q * 4;
    // u runs along 0-1 (and 3-2), v along 0-3 (and 1-2), one colour: a sprite's or an image's quad.
    const float u0 = c[0].tex_coord.x, u1 = c[1].tex_coord.x, v0 = c[0].tex_coord.y, v3 = c[3].tex_coord.y;
    if (c[3].tex_coord.x != u0 || c[2].tex_coord.x != u1 || c[1].tex_coord.y != v0 || c[2].tex_coord.y != v3)
      return false;
    if (!SameColour(c[0].color, c[1].color) || !SameColour(c[0].color, c[2].color) || !SameColour(c[0].color, c[3].color))
      return false;
    const SDL_FPoint p0 = c[0].position, p1 = c[1].position, p3 = c[3].position;
    if (std::abs(p0.x + c[2].position.x - p1.x - p3.x) > kExactPixels ||
        std::abs(p0.y + c[2].position.y - p1.y - p3.y) > kExactPixels)
      return false;
    float s0, s1, t0, t1, cu0, cu1, cv0, cv1;
    if (!Cut(u0, u1, lo[0], hi[0], s0, s1, cu0, cu1) || !Cut(v0, v3, lo[1], hi[1], t0, t1, cv0, cv1)) {
      for (int k = 1; k < 4; ++k) c[k].position = c[0].position;
      continue;
    }
    const SDL_Vertex original[4] = {c[0], c[1], c[2], c[3]};
    const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
    const float us[4] = {cu0, cu1, cu1, cu0}, vs[4] = {cv0, cv0, cv1, cv1};
    for (int k = 0; k < 4; ++k) {
      // A corner that is not cut keeps its exact place.
      const int corner = (s[k] == 0 ? 0 : s[k] == 1 ? 1 : -1), side = (t[k] == 0 ? 0 : t[k] == 1 ? 3 : -1);
      if (corner >= 0 && side >= 0) {
        const int keep = side == 0 ? corner : (corner == 0 ? 3 : 2);
        c[k].position = original[keep].position;
        c[k].tex_coord = original[keep].tex_coord;
        continue;
      }
      c[k].position = {p0.x + s[k] * (p1.x - p0.x) + t[k] * (p3.x - p0.x),
                       p0.y + s[k] * (p1.y - p0.y) + t[k] * (p3.y - p0.y)};
      c[k].tex_coord = {us[k], vs[k]};
    }
  }
  return true;
}

bool NearWhole(float x) { return std::abs(x - std::round(x)) <= kExactPixels; }

// True when every quad of an item (texture coordinates already on the GPU texture of texW x
// texH texels) maps pixels one to one onto texels, unturned, with pixel centres on texel
// centres: nearest sampling then reads exactly the texel that filtering would.
bool OneToOne(const SDL_Vertex* v, int count, const int* idx, int indexCount, float texW, float texH) {
  if (!Quads(count, idx, indexCount)) return false;
  for (int q = 0; q < count / 4; ++q) {
    const SDL_Vertex* c = v + q * 4;
    const float px[4] = {c[0].position.x, c[1].position.x, c[2].position.x, c[3].position.x};
    const float py[4] = {c[0].position.y, c[1].position.y, c[2].position.y, c[3].position.y};
    float tx[4], ty[4];
    for (int k = 0; k < 4; ++k) tx[k] = c[k].tex_coord.x * texW, ty[k] = c[k].tex_coord.y * texH;
    const float dx = px[1] - px[0], du = tx[1] - tx[0], dy = py[3] - py[0], dv = ty[3] - ty[0];
    if (std::abs(py[1] - py[0]) > kExactPixels || std::abs(ty[1] - ty[0]) > kExactPixels ||
        std::abs(px[3] - px[0]) > kExactPixels || std::abs(tx[3] - tx[0]) > kExactPixels)
      return false;
    if (std::abs(std::abs(dx) - std::abs(du)) > kExactPixels || std::abs(std::abs(dy) - std::abs(dv)) > kExactPixels ||
        std::abs(du) < 1 || std::abs(dv) < 1)
      return false;
    if (std::abs(px[2] - px[1]) > kExactPixels || std::abs(py[2] - py[3]) > kExactPixels) return false;
    const float sx = (dx > 0) == (du > 0) ? 1.f : -1.f, sy = (dy > 0) == (dv > 0) ? 1.f : -1.f;
    if (!NearWhole(tx[0] - sx * px[0]) || !NearWhole(ty[0] - sy * py[0])) return false;
  }
  return true;
}

// A mask in the pixels of one target.
struct MaskShape {
  SDL_Texture* texture = nullptr;
  SDL_Vertex v[4];
  PixelRect bounds;
  bool nearest = false;
};

// What the screen's picture is made of besides the frame's items: the main camera's view and
// clear colour, the masks it sees, and the items of the world and the overlay in drawing order.
// It stays with the last frame's items, so that a frame drawn straight into the window can be
// drawn once more into the frame texture when it is read back.
struct ScreenView {
  int width = 0, height = 0;
  bool camera = false;  // no camera: black under the overlay
  SDL_Color background{0, 0, 0, 255};
  ViewMap view;
  std::vector<uint32_t> world, overlay;  // indices into the frame's items, sorted
  bool anyMasked = false;
  std::vector<MaskShape> masks;
  std::vector<std::shared_ptr<Texture>> maskTextures;  // keep the masks' GPU copies alive
};

bool SameView(const ViewMap& a, const ViewMap& b) {
  return a.cx == b.cx && a.cy == b.cy && a.sx == b.sx && a.sy == b.sy && a.halfW == b.halfW && a.halfH == b.halfH;
}

// What a render texture holds: the picture the frame that last drew it left there, kept as that
// camera's view and clear colour and its items in drawing order with their vertices. The next
// frame compares its own items with these and redraws only the part of the texture where they
// differ (a stroke growing under the finger redraws its new dots, not the whole board).
struct TargetPicture {
  std::weak_ptr<void> gpu;  // the GPU texture drawn into; a new one starts empty
  uint64_t generation = 0;
  int width = 0, height = 0;
  ViewMap view;
  SDL_Color background{};
  struct Drawn {
    std::weak_ptr<Texture> texture;  // its identity, even once it is gone
    bool textured = false;
    uint64_t version = 0;
    int blend = 0, mask = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  std::vector<Drawn> items;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;

  bool Holds(const std::shared_ptr<void>& target, uint64_t gen, int w, int h, const ViewMap& v, SDL_Color bg) const {
    return target && !gpu.owner_before(target) && !target.owner_before(gpu) && !gpu.expired() && generation == gen &&
           width == w && height == h && SameView(view, v) && SameColour(background, bg);
  }
};

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

// One frame's items: key, texture and a slice of the shared vertex and index arrays.
struct Renderer::Frame {
  struct Item {
    DrawSpace space;
    int layer, order;
    float z;
    int hierarchy, sequence, objectLayer;
    std::shared_ptr<Texture> texture;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    SpriteMaskInteraction mask;
    BlendMode blend;
  };
  std::vector<Item> items;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // relative to the item's first vertex
  std::unordered_map<const GameObject*, int> hierarchy;
  int hierarchyFrame = -1;

  void Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
  }
  static bool Before(const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    if (a.hierarchy != b.hierarchy) return a.hierarchy < b.hierarchy;
    return a.sequence < b.sequence;
  }
};

// ==== [SECTION] the SDL device ================================================================

struct Renderer::Device {
  SDL_Renderer* sdl = nullptr;
  std::shared_ptr<DeviceToken> token = std::make_shared<DeviceToken>();
  bool deviceReset = false;
  bool targetsReset = false;

  // The frame texture: headless frames are drawn here, and so is a shown window's frame when it
  // is read back (screenshots, ReadFrame); a shown window's frame goes straight into the back
  // buffer, with no clear and copy of a second full-size picture.
  std::shared_ptr<Texture> frameTexture;
  bool frameDrawn = false;
  bool frameInTexture = false;  // the frame texture holds the last frame
  ScreenView screen;            // of the last frame drawn
  // Whether the window's back buffer keeps an alpha channel, which masks are drawn in; found
  // out on the first frame shown (0 unknown, 1 yes, -1 no). Without it a frame with masked
  // items goes through the frame texture.
  int backBufferAlpha = 0;
  // What the shown frame was made of (see Renderer::skipUnchangedFrames), and whether the
  // window needs a fresh picture whatever it shows (exposed, resized, shown again).
  std::vector<uint32_t> shownSignature, signature;
  bool mustPresent = true;
  // Software GL under X copies only what changed to the window (Renderer::presentChangedPartOnly);
  // found out on the first frame shown.
  std::unique_ptr<WindowPartCopy> partCopy;
  bool partCopyProbed = false;
  // What the window shows, when it is known item for item: the world's items as the main camera
  // drew them and the overlay's, with the view, clear colour and size they were drawn at. The
  // next frame is compared with it to find the part to copy. Frames with masks are not kept.
  struct WindowPicture {
    bool valid = false, camera = false;
    int width = 0, height = 0;
    ViewMap view;
    SDL_Color background{};
    TargetPicture world, overlay;
    bool Matches(const ScreenView& s) const {
      return valid && camera == s.camera && width == s.width && height == s.height &&
             (!camera || SameView(view, s.view)) && SameColour(background, s.background);
    }
  } window;

  // Scratch targets for masked runs, one pair per target size.
  struct Scratch {
    int width = 0, height = 0;
    std::shared_ptr<Texture> coverage, layer;
  };
  std::vector<Scratch> scratch;

  // Blend modes of masking; what each does to the target's colour C and alpha A.
  struct MaskBlends {
    // Masks drawn in the target's own alpha (targets that are opaque anyway).
    SDL_BlendMode setAlpha;         // C kept, A = src A
    SDL_BlendMode unionAlpha;       // C kept, A = src A + A (1 - src A): adds a mask
    SDL_BlendMode cutAlpha;         // C kept, A = A (1 - src A): takes a mask away
    SDL_BlendMode scaleAlpha;       // C kept, A = A src A: the item's own alpha
    SDL_BlendMode throughAlpha;     // C = src C A + C (1 - A), A kept: the item, weighted
    SDL_BlendMode throughAlphaAdd;  // C = src C A + C, A kept
    // Masks through an offscreen layer (targets whose alpha must stay right).
    SDL_BlendMode keepInside;       // C, A times src A
    SDL_BlendMode keepOutside;      // C, A times (1 - src A)
    SDL_BlendMode premultiplied;    // over, for the layer's premultiplied colour
  } blends{};
  bool masksWork = true;

  // The batch being built: pixel-space vertices for one texture and blend.
  std::vector<SDL_Vertex> batchVertices;
  std::vector<int> batchIndices;
  SDL_Texture* batchSdl = nullptr;
  SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
  bool batchNearest = false;
  int* drawCalls = nullptr;
  // Renderer::trimMargins and nearestWhereExact, for this frame.
  bool trim = true, nearest = true;

  std::unordered_set<std::string> reported;

  std::unique_ptr<TextureAtlas> atlas;

  // The picture each render texture holds (see TargetPicture), by texture.
  std::unordered_map<const Texture*, TargetPicture> pictures;

  explicit Device(SDL_Renderer* r) : sdl(r) {
    token->sdl = r;
    atlas = std::make_unique<TextureAtlas>(r, token);
    SDL_AddEventWatch(&Device::Watch, this);
    const auto mode = [](SDL_BlendFactor c0, SDL_BlendFactor c1, SDL_BlendFactor a0, SDL_BlendFactor a1) {
      return SDL_ComposeCustomBlendMode(c0, c1, SDL_BLENDOPERATION_ADD, a0, a1, SDL_BLENDOPERATION_ADD);
    };
    constexpr auto kZero = SDL_BLENDFACTOR_ZERO, kOne = SDL_BLENDFACTOR_ONE, kSrcA = SDL_BLENDFACTOR_SRC_ALPHA,
                   kInvSrcA = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, kDstA = SDL_BLENDFACTOR_DST_ALPHA,
                   kInvDstA = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    blends.setAlpha = mode(kZero, kOne, kOne, kZero);
    blends.unionAlpha = mode(kZero, kOne, kOne, kInvSrcA);
    blends.cutAlpha = mode(kZero, kOne, kZero, kInvSrcA);
    blends.scaleAlpha = mode(kZero, kOne, kZero, kSrcA);
    blends.throughAlpha = mode(kDstA, kInvDstA, kZero, kOne);
    blends.throughAlphaAdd = mode(kDstA, kOne, kZero, kOne);
    blends.keepInside = mode(kZero, kSrcA, kZero, kSrcA);
    blends.keepOutside = mode(kZero, kInvSrcA, kZero, kInvSrcA);
    blends.premultiplied = mode(kOne, kInvSrcA, kOne, kInvSrcA);
  }
  ~Device() {
    SDL_DelEventWatch(&Device::Watch, this);
    SDL_SetRenderTarget(sdl, nullptr);
    // Our own textures go before the renderer that made them may be destroyed by its owner.
    frameTexture.reset();
    scratch.clear();
    atlas.reset();
    token.reset();
  }

  static int SDLCALL Watch(void* self, SDL_Event* e) {
    auto* d = static_cast<Device*>(self);
    if (e->type == SDL_RENDER_DEVICE_RESET) d->deviceReset = true;
    if (e->type == SDL_RENDER_TARGETS_RESET) d->targetsReset = true;
    if (e->type == SDL_WINDOWEVENT) {
      switch (e->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          d->mustPresent = true;
          break;
        default:
          break;
      }
    }
    return 0;
  }

  void ReportOnce(const std::string& line) {
    if (reported.insert(line).second) Log::Write(line);
  }

  // After a device reset every GPU copy is remade from its Texture on next use.
  void HandleResets() {
    if (deviceReset) {
      ++token->generation;
      atlas->Clear();
      Log::Write("render: device reset, textures are made again");
    }
    if (deviceReset || targetsReset) {
      frameDrawn = false;
      window.valid = false;
      pictures.clear();  // what the targets held is gone with them
    }
    if (!frameDrawn) mustPresent = true;
    deviceReset = targetsReset = false;
  }

  // ---- textures ----

  // The GPU copy of a texture, made or refreshed as needed; nullptr when it cannot be drawn.
  // Small pictures live in the atlas; render targets and big pictures have a texture of
  // their own, and so do pictures that once changed size (labels whose text changes).
  GpuTexture* Resolve(Texture& t, bool whole = false) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    auto g = std::static_pointer_cast<GpuTexture>(t.gpu);
    bool current = g && g->owner.lock() == token && g->generation == token->generation && g->width == t.width &&
                   g->height == t.height && g->target == t.renderTarget && !(whole && g->Trimmed());
    const bool changed = !t.renderTarget && t.gpuVersion != t.version;
    if (!t.renderTarget && (!current || changed) && !EnsurePixels(t)) {
      ReportOnce("render: texture '" + t.name + "' has the wrong number of pixels, not drawn");
      return nullptr;
    }
    // New pixels beyond the part a trimmed slot holds: the picture changes, keep all of it.
    if (current && changed && g->Trimmed() && !Contains(g->kept, VisiblePart(t))) current = false, whole = true;
    if (!current) {
      // Draws already batched may use the old slot, which a new placement can write over.
      if (g) Flush();
      const bool resized = g && (g->resized || g->width != t.width || g->height != t.height);
      whole = whole || (g && g->whole);
      g = std::make_shared<GpuTexture>();
      g->owner = token;
      g->generation = token->generation;
      g->width = t.width;
      g->height = t.height;
      g->target = t.renderTarget;
      g->resized = resized;
      g->whole = whole;
      g->kept = {0, 0, t.width, t.height};
      if (!t.renderTarget && !resized) {
        if (trim && !whole) g->kept = VisiblePart(t);
        g->slot = atlas->Place(g->kept.w, g->kept.h);
        if (!g->slot.page) g->kept = {0, 0, t.width, t.height};
      }
      if (!g->slot.page && !(g->texture = Make(t))) {
        t.gpu.reset();
        return nullptr;
      }
      t.gpu = g;
      t.gpuVersion = t.renderTarget ? t.version : 0;
    }
    if (!t.renderTarget && t.gpuVersion != t.version) {
      if (g->slot.page)
        atlas->Upload(g->slot, &t.rgba[(static_cast<std::size_t>(g->kept.y) * t.width + g->kept.x) * 4], t.width * 4);
      if (g->texture) SDL_UpdateTexture(g->texture, nullptr, t.rgba.data(), t.width * 4);
      t.gpuVersion = t.version;
      // The GPU has them now; a picture from a file is decoded again if they are needed once
      // more (a device reset, a new placement).
      ReleasePixels(t);
    }
    return g.get();
  }

  // The texture to draw `t` with, and the vertices' texture coordinates moved onto its atlas
  // page when it lives in the atlas.
  // A picture whose slot holds only its visible part has the item's quads cut down to that part
  // (or, for an item that cannot be cut so, is given all of its picture). `nearestOut` says
  // whether the item may be sampled nearest (see OneToOne).
  SDL_Texture* Bind(Texture& t, SDL_Vertex* v, int count, const int* idx, int indexCount, bool& nearestOut,
                    bool* trimmedOut = nullptr) {
    nearestOut = false;
    GpuTexture* g = Resolve(t);
    if (!g) return nullptr;
    if (g->Trimmed() && !CutToKept(v, count, idx, indexCount, g->kept, t.width, t.height) && !(g = Resolve(t, true)))
      return nullptr;
    if (trimmedOut) *trimmedOut = g->Trimmed();
    SDL_Texture* tex = g->texture;
    float texW = static_cast<float>(g->width), texH = static_cast<float>(g->height);
    if (g->slot.page) {
      constexpr float kInv = 1.0f / TextureAtlas::kPageSize;
      const float ox = static_cast<float>(g->slot.x - g->kept.x), oy = static_cast<float>(g->slot.y - g->kept.y);
      for (int i = 0; i < count; ++i)
        v[i].tex_coord = {(ox + v[i].tex_coord.x * g->width) * kInv, (oy + v[i].tex_coord.y * g->height) * kInv};
      tex = g->slot.texture();
      texW = texH = TextureAtlas::kPageSize;
    }
    nearestOut = nearest && !t.renderTarget && OneToOne(v, count, idx, indexCount, texW, texH);
    return tex;
  }

  // A texture of its own for `t`: render targets, which never live in the atlas.
  SDL_Texture* Own(GpuTexture& g, Texture& t) {
    if (g.texture) return g.texture;
    if (!(g.texture = Make(t))) return nullptr;
    if (!t.renderTarget && EnsurePixels(t)) SDL_UpdateTexture(g.texture, nullptr, t.rgba.data(), t.width * 4);
    return g.texture;
  }

  SDL_Texture* Gpu(Texture& t) {
    GpuTexture* g = Resolve(t);
    return g ? Own(*g, t) : nullptr;
  }

  SDL_Texture* Make(const Texture& t) {
    const int access = t.renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, access, t.width, t.height);
    if (!tex) {
      ReportOnce("render: cannot make texture '" + t.name + "' (" + std::to_string(t.width) + "x" +
                 std::to_string(t.height) + "): " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (t.renderTarget) {  // a new target starts transparent, not with whatever memory held
      SDL_Texture* previous = SDL_GetRenderTarget(sdl);
      SDL_SetRenderTarget(sdl, tex);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
      SDL_RenderClear(sdl);
      SDL_SetRenderTarget(sdl, previous);
    }
    return tex;
  }

  // A render target of exactly w x h, remade when the size changes.
  SDL_Texture* Target(std::shared_ptr<Texture>& slot, int w, int h, const char* name) {
    if (!slot || slot->width != w || slot->height != h) {
      slot = std::make_shared<Texture>();
      slot->width = w;
      slot->height = h;
      slot->renderTarget = true;
      slot->name = name;
    }
    return Gpu(*slot);
  }

  Scratch& ScratchFor(int w, int h) {
    for (Scratch& s : scratch)
      if (s.width == w && s.height == h) return s;
    scratch.push_back({w, h, nullptr, nullptr});
    return scratch.back();
  }

  // ---- batches ----

  void Flush() {
    if (batchIndices.empty()) return;
    if (batchSdl) {
      SDL_SetTextureBlendMode(batchSdl, batchBlend);
      // A texture's sampling is GL state set at once, not queued: what is queued goes first.
      const SDL_ScaleMode want = batchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
      SDL_ScaleMode now = want;
      if (SDL_GetTextureScaleMode(batchSdl, &now) == 0 && now != want) {
        SDL_RenderFlush(sdl);
        SDL_SetTextureScaleMode(batchSdl, want);
      }
    } else {
      SDL_SetRenderDrawBlendMode(sdl, batchBlend);
    }
    SDL_RenderGeometry(sdl, batchSdl, batchVertices.data(), static_cast<int>(batchVertices.size()),
                       batchIndices.data(), static_cast<int>(batchIndices.size()));
    if (drawCalls) ++*drawCalls;
    batchVertices.clear();
    batchIndices.clear();
  }

  // Appends pixel-space triangles, starting a new batch when the texture or blend changes.
  // Triangles with an index outside the item's vertices are skipped.
  void Append(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int vertexCount, const int* idx,
              int indexCount, bool nearestSampling = false) {
    if (texture != batchSdl || blend != batchBlend || nearestSampling != batchNearest) {
      Flush();
      batchSdl = texture;
      batchBlend = blend;
      batchNearest = nearestSampling;
    }
    const int base = static_cast<int>(batchVertices.size());
    batchVertices.insert(batchVertices.end(), v, v + vertexCount);
    if (indexCount == 0) {
      for (int i = 0; i < vertexCount; ++i) batchIndices.push_back(base + i);
      return;
    }
    if (indexCount % 3 != 0) ReportOnce("render: a draw item's indices are not whole triangles, the rest skipped");
    for (int t = 0; t + 2 < indexCount; t += 3) {
      const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
      if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) {
        ReportOnce("render: a draw item has an index out of range, triangle skipped");
        continue;
      }
      batchIndices.insert(batchIndices.end(), {base + i0, base + i1, base + i2});
    }
  }

  // Clears the back buffer to a see-through colour and reads it back: a buffer without an
  // alpha channel reads opaque. The frame drawn next covers the clear.
  void ProbeBackBufferAlpha() {
    uint8_t px[4] = {0, 0, 0, 255};
    const SDL_Rect one{0, 0, 1, 1};
    if (SetTarget(nullptr)) {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 64);
      SDL_RenderClear(sdl);
      if (SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) px[3] = 255;
    }
    backBufferAlpha = px[3] == 64 ? 1 : -1;
    Log::Write(std::string("render: the window's back buffer ") + (backBufferAlpha > 0 ? "has" : "has no") +
               " alpha channel" + (backBufferAlpha > 0 ? "" : ", frames with masks go through the frame texture"));
  }

  bool SetTarget(SDL_Texture* target) {
    Flush();
    if (SDL_SetRenderTarget(sdl, target) == 0) return true;
    ReportOnce(std::string("render: cannot draw into a target: ") + SDL_GetError());
    return false;
  }
};

// ==== [SECTION] life ==========================================================================

Renderer::Renderer(World& world, Window& window) : Renderer(world, window.sdlRenderer()) {}

Renderer::Renderer(World& world, SDL_Renderer* sdl)
    : world_(world), frame_(std::make_unique<Frame>()), shown_(std::make_unique<Frame>()) {
  if (sdl) device_ = std::make_unique<Device>(sdl);
  else Log::Write("render: no renderer, frames are not drawn");
  world_.render = [this] { RenderFrame(); };
  live_.push_back(this);
}

Renderer::~Renderer() {
  std::erase(live_, this);
  if (World::current() == &world_) world_.render = nullptr;
}

Renderer* Renderer::current() {
  const World* w = World::current();
  for (auto it = live_.rbegin(); it != live_.rend(); ++it)
    if (&(*it)->world_ == w) return *it;
  return nullptr;
}

bool Renderer::drawing() const { return device_ != nullptr; }

// ==== [SECTION] submissions ===================================================================

void Renderer::Submit(const DrawItem& in) {
  if (in.vertices.empty()) return;
  if (in.indices.empty() && in.vertices.size() % 3 != 0) {
    Log::Write("render: a draw item without indices needs whole triangles, skipped");
    return;
  }
  Frame& f = *frame_;
  Frame::Item it{in.space,
                 in.sortingLayer,
                 in.sortingOrder,
                 in.z,
                 in.hierarchy,
                 static_cast<int>(f.items.size()),
                 in.objectLayer,
                 in.texture,
                 static_cast<uint32_t>(f.vertices.size()),
                 static_cast<uint32_t>(in.vertices.size()),
                 static_cast<uint32_t>(f.indices.size()),
                 static_cast<uint32_t>(in.indices.size()),
                 in.maskInteraction,
                 in.blend};
  f.vertices.insert(f.vertices.end(), in.vertices.begin(), in.vertices.end());
  f.indices.insert(f.indices.end(), in.indices.begin(), in.indices.end());
  f.items.push_back(std::move(it));
}

int Renderer::AddCollector(Collector collector) {
  const int id = nextCollectorId_++;
  collectors_.emplace_back(id, std::move(collector));
  return id;
}

void Renderer::RemoveCollector(int id) {
  std::erase_if(collectors_, [id](const auto& c) { return c.first == id; });
}

int Renderer::HierarchyIndex(const GameObject& go) const {
  auto it = frame_->hierarchy.find(&go);
  return it == frame_->hierarchy.end() ? -1 : it->second;
}

// ==== [SECTION] gathering =====================================================================

namespace {

void Number(const GameObject& go, std::unordered_map<const GameObject*, int>& out) {
  if (!go.activeInHierarchy()) return;
  out.emplace(&go, static_cast<int>(out.size()));
  for (const Transform* child : go.transform().children()) Number(child->gameObject(), out);
}

// The four corners of a sprite at a transform, counter-clockwise from the bottom-left.
void SpriteQuad(const Sprite& s, const Affine& m, bool flipX, bool flipY, const Color& color, DrawVertex out[4]) {
  const Rect b = s.LocalBounds();
  float x0 = b.x, x1 = b.x + b.width, y0 = b.y, y1 = b.y + b.height;
  // Flipping mirrors the picture about the pivot, as the art expects.
  if (flipX) { x0 = -x0; x1 = -x1; }
  if (flipY) { y0 = -y0; y1 = -y1; }
  const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  const float u0 = s.x / tw, u1 = (s.x + s.width) / tw;
  const float vTop = s.y / th, vBottom = (s.y + s.height) / th;
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = m.Point({xs[i], ys[i], 0});
    out[i] = {{p.x, p.y}, {us[i], vs[i]}, color};
  }
}

// The band around a sprite that carries its edge pixels outwards: eight quads (four sides, four
// corners), each sampling the middle of the outermost texel row, column or corner, so the
// picture seems to go on.
constexpr int kEdgeQuads = 8;
void EdgeQuads(const Sprite& s, const Affine& m, const Color& color, float extend, DrawVertex out[kEdgeQuads * 4]) {
  const Rect b = s.LocalBounds();
  const float xs[4] = {b.x - extend, b.x, b.x + b.width, b.x + b.width + extend};
  const float ys[4] = {b.y - extend, b.y, b.y + b.height, b.y + b.height + extend};
  const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  // Texture coordinates per column and row of the 3x3 grid: the outer cells sample one texel.
  const float uIn0 = s.x / tw, uIn1 = (s.x + s.width) / tw;
  const float uEdge0 = (s.x + 0.5f) / tw, uEdge1 = (s.x + s.width - 0.5f) / tw;
  const float vIn0 = (s.y + s.height) / th, vIn1 = s.y / th;  // bottom, top
  const float vEdge0 = (s.y + s.height - 0.5f) / th, vEdge1 = (s.y + 0.5f) / th;
  const float us[3][2] = {{uEdge0, uEdge0}, {uIn0, uIn1}, {uEdge1, uEdge1}};
  const float vs[3][2] = {{vEdge0, vEdge0}, {vIn0, vIn1}, {vEdge1, vEdge1}};
  int q = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1) continue;  // the picture itself
      const float qx[4] = {xs[col], xs[col + 1], xs[col + 1], xs[col]};
      const float qy[4] = {ys[row], ys[row], ys[row + 1], ys[row + 1]};
      const float qu[4] = {us[col][0], us[col][1], us[col][1], us[col][0]};
      const float qv[4] = {vs[row][0], vs[row][0], vs[row][1], vs[row][1]};
      for (int i = 0; i < 4; ++i) {
        const Vec3 p = m.Point({qx[i], qy[i], 0});
        out[q * 4 + i] = {{p.x, p.y}, {qu[i], qv[i]}, color};
      }
      ++q;
    }
}

constexpr auto kEdgeIndices = [] {
  std::array<int, kEdgeQuads * 6> out{};
  for (int q = 0; q < kEdgeQuads; ++q)
    for (int i = 0; i < 6; ++i) out[q * 6 + i] = q * 4 + kQuad[i];
  return out;
}();

}  // namespace

void Renderer::Collect() {
  Frame& f = *frame_;
  f.hierarchy.clear();
  for (const GameObject* root : world_.roots()) Number(*root, f.hierarchy);

  for (SpriteRenderer* sr : world_.All<SpriteRenderer>()) {
    if (!sr || !sr->isActiveAndEnabled() || !sr->sprite || !sr->sprite->texture) continue;
    const Sprite& s = *sr->sprite;
    if (s.width <= 0 || s.height <= 0 || sr->color.a <= 0) continue;
    const Affine& m = sr->transform().LocalToWorld();
    DrawVertex quad[4];
    SpriteQuad(s, m, sr->flipX, sr->flipY, sr->color, quad);
    Submit({.space = DrawSpace::World,
            .sortingLayer = sr->sortingLayerIndex(),
            .sortingOrder = sr->sortingOrder,
            .z = m.Translation().z,
            .hierarchy = HierarchyIndex(sr->gameObject()),
            .objectLayer = sr->gameObject().layer,
            .texture = s.texture,
            .vertices = quad,
            .indices = kQuad,
            .maskInteraction = sr->maskInteraction});
    if (!sr->extendEdges) continue;
    DrawVertex band[kEdgeQuads * 4];
    EdgeQuads(s, m, sr->color, SpriteRenderer::kExtendUnits, band);
    Submit({.space = DrawSpace::World,
            .sortingLayer = sr->sortingLayerIndex(),
            .sortingOrder = sr->sortingOrder,
            .z = m.Translation().z,
            .hierarchy = HierarchyIndex(sr->gameObject()),
            .objectLayer = sr->gameObject().layer,
            .texture = s.texture,
            .vertices = band,
            .indices = kEdgeIndices,
            .maskInteraction = sr->maskInteraction});
  }
  // A collector may add or remove collectors; walk a copy.
  const auto collectors = collectors_;
  for (const auto& [id, collect] : collectors)
    if (collect) collect(*this);
}

// ==== [SECTION] drawing =======================================================================

namespace {

SDL_Rect Snap(const PixelRect& r, int w, int h) {
  const int x0 = std::clamp(static_cast<int>(std::floor(r.minX)), 0, w);
  const int y0 = std::clamp(static_cast<int>(std::floor(r.minY)), 0, h);
  const int x1 = std::clamp(static_cast<int>(std::ceil(r.maxX)), 0, w);
  const int y1 = std::clamp(static_cast<int>(std::ceil(r.maxY)), 0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Meets(const PixelRect& p, const SDL_Rect& r) {
  return p.maxX > r.x && p.maxY > r.y && p.minX < r.x + r.w && p.minY < r.y + r.h;
}

// Draws sorted items into one target: a camera's world, or the screen overlay.
class TargetPass {
 public:
  using Item = Renderer::Frame::Item;

  TargetPass(Renderer::Device& d, Renderer::Frame& f, Renderer::Stats& stats, SDL_Texture* target, int w, int h)
      : d_(d), f_(f), stats_(stats), target_(target), width_(w), height_(h) {}

  void SetView(const ViewMap& v) { view_ = v; }
  void SetScreen() { screen_ = true; }
  // Only items that reach into `part` are drawn (the target is clipped to it).
  void SetWithin(const SDL_Rect& part) { within_ = part, limited_ = true; }
  // Masks, and whether the target's alpha may carry them (it ends opaque anyway).
  void SetMasks(std::vector<MaskShape> masks, bool opaqueTarget) {
    masks_ = std::move(masks);
    opaque_ = opaqueTarget;
  }

  void Draw(const std::vector<uint32_t>& order) {
    for (std::size_t i = 0; i < order.size();) {
      const Item& first = f_.items[order[i]];
      const bool masked = first.mask != SpriteMaskInteraction::None && d_.masksWork;
      if (!masked || (masks_.empty() && first.mask == SpriteMaskInteraction::VisibleOutsideMask)) {
        DrawPlain(first);
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < order.size() && f_.items[order[end]].mask == first.mask) ++end;
      // With no mask, inside-only items have nowhere to show.
      if (!masks_.empty()) DrawMaskedRun(order, i, end, first.mask == SpriteMaskInteraction::VisibleInsideMask);
      i = end;
    }
    d_.Flush();
  }

 private:
  // Pixel-space vertices of an item into placed_; false when it lies wholly outside the target.
  bool Place(const Item& it, PixelRect& bounds) {
    placed_.resize(it.vertexCount);
    for (uint32_t i = 0; i < it.vertexCount; ++i) {
      const DrawVertex& v = f_.vertices[it.firstVertex + i];
      const SDL_FPoint p = screen_ ? SDL_FPoint{v.position.x, height_ - v.position.y} : view_.World(v.position);
      placed_[i] = {p, ToSdl(v.color), {v.uv.x, v.uv.y}};
      if (i == 0) bounds = {p.x, p.y, p.x, p.y};
      else bounds.Add(p.x, p.y);
    }
    return bounds.Meets(static_cast<float>(width_), static_cast<float>(height_)) && (!limited_ || Meets(bounds, within_));
  }

  // The item's GPU texture (nullptr for untextured items), with placed_'s texture coordinates
  // moved onto its atlas page (and its quads cut to the part of the picture kept there); false
  // when it cannot be drawn. Sets nearest_ for the item.
  bool TextureOf(const Item& it, SDL_Texture*& tex) {
    tex = nullptr;
    nearest_ = trimmed_ = false;
    if (!it.texture) return true;
    // SDL draws nothing at all for coordinates beyond the picture; say so once.
    const bool withinEdges = std::all_of(placed_.begin(), placed_.end(), [](const SDL_Vertex& v) {
      return v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1;
    });
    if (!withinEdges) {
      d_.ReportOnce("render: a draw item has texture coordinates outside 0..1, skipped");
      return false;
    }
    tex = d_.Bind(*it.texture, placed_.data(), static_cast<int>(placed_.size()),
                  it.indexCount ? &f_.indices[it.firstIndex] : nullptr, static_cast<int>(it.indexCount), nearest_,
                  &trimmed_);
    return tex != nullptr;
  }

  void Queue(const Item& it, SDL_Texture* tex, SDL_BlendMode mode) {
    d_.Append(tex, mode, placed_.data(), static_cast<int>(placed_.size()),
              it.indexCount ? &f_.indices[it.firstIndex] : nullptr, static_cast<int>(it.indexCount), nearest_);
  }

  void Count() {
    ++stats_.items;
    stats_.nearest += nearest_;
    stats_.trimmed += trimmed_;
  }

  static SDL_BlendMode Mode(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

  void DrawPlain(const Item& it) {
    PixelRect b;
    SDL_Texture* tex = nullptr;
    if (!Place(it, b) || !TextureOf(it, tex)) return;
    Queue(it, tex, Mode(it.blend));
    Count();
  }

  // A run of items with the same mask interaction, all of it inside the rectangle it covers.
  void DrawMaskedRun(const std::vector<uint32_t>& order, std::size_t begin, std::size_t end, bool inside) {
    runItems_.clear();
    PixelRect run;
    for (std::size_t k = begin; k < end; ++k) {
      PixelRect b;
      if (!Place(f_.items[order[k]], b)) continue;
      run = runItems_.empty() ? b : (run.Add(b), run);
      runItems_.push_back({order[k], b});
    }
    if (runItems_.empty()) return;
    const SDL_Rect rect = Snap(run, width_, height_);
    if (rect.w <= 0 || rect.h <= 0) return;
    if (opaque_) DrawRunThroughAlpha(rect, inside);
    else DrawRunThroughLayer(rect, inside);
    ++stats_.maskGroups;
  }

  // The target's alpha inside `rect` becomes the coverage (inside) or its complement.
  void WriteCoverage(const SDL_Rect& rect, bool inside) {
    d_.Flush();
    SDL_SetRenderDrawBlendMode(d_.sdl, d_.blends.setAlpha);
    SDL_SetRenderDrawColor(d_.sdl, 0, 0, 0, inside ? 0 : 255);
    SDL_RenderFillRect(d_.sdl, &rect);
    for (const MaskShape& m : masks_)
      if (Meets(m.bounds, rect))
        d_.Append(m.texture, inside ? d_.blends.unionAlpha : d_.blends.cutAlpha, m.v, 4, kQuad, 6, m.nearest);
    d_.Flush();
  }

  // Opaque targets: the coverage goes into the target's own alpha, each item is drawn once to
  // weigh that alpha by its own and once more through it; no target switch, so the GPU keeps
  // going. The alpha is made opaque again afterwards.
  void DrawRunThroughAlpha(const SDL_Rect& rect, bool inside) {
    d_.Flush();
    SDL_RenderSetClipRect(d_.sdl, &rect);
    WriteCoverage(rect, inside);
    for (std::size_t k = 0; k < runItems_.size(); ++k) {
      const Item& it = f_.items[runItems_[k].first];
      PixelRect b;
      SDL_Texture* tex = nullptr;
      if (!Place(it, b) || !TextureOf(it, tex)) continue;
      Queue(it, tex, d_.blends.scaleAlpha);
      Queue(it, tex, it.blend == BlendMode::Additive ? d_.blends.throughAlphaAdd : d_.blends.throughAlpha);
      Count();
      // The item used up the coverage under it; later items of the run need it again.
      if (k + 1 < runItems_.size()) {
        SDL_Rect again = Snap(b, width_, height_);
        if (SDL_IntersectRect(&again, &rect, &again)) {
          d_.Flush();
          SDL_RenderSetClipRect(d_.sdl, &again);
          WriteCoverage(again, inside);
          SDL_RenderSetClipRect(d_.sdl, &rect);
        }
      }
    }
    d_.Flush();
    SDL_SetRenderDrawBlendMode(d_.sdl, d_.blends.setAlpha);
    SDL_SetRenderDrawColor(d_.sdl, 0, 0, 0, 255);
    SDL_RenderFillRect(d_.sdl, &rect);
    SDL_RenderSetClipRect(d_.sdl, nullptr);
  }

  // Targets with their own transparency (render textures with a clear background): the run is
  // drawn into an offscreen layer, multiplied by the coverage there and laid over the target.
  void DrawRunThroughLayer(const SDL_Rect& rect, bool inside) {
    SDL_Texture* coverage = LayerCoverage();
    SDL_Texture* layer = coverage ? d_.Gpu(*scratch_->layer) : nullptr;
    if (!layer || !d_.SetTarget(layer)) return;
    SDL_SetRenderDrawBlendMode(d_.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d_.sdl, 0, 0, 0, 0);
    SDL_RenderFillRect(d_.sdl, &rect);
    for (const auto& [index, bounds] : runItems_) DrawPlain(f_.items[index]);
    d_.Flush();
    if (SDL_SetTextureBlendMode(coverage, inside ? d_.blends.keepInside : d_.blends.keepOutside) != 0 ||
        SDL_SetTextureBlendMode(layer, d_.blends.premultiplied) != 0) {
      Log::Write(std::string("render: this renderer cannot blend masks (") + SDL_GetError() + "), masks are off");
      d_.masksWork = false;
    }
    SDL_RenderCopy(d_.sdl, coverage, &rect, &rect);
    d_.SetTarget(target_);
    SDL_RenderCopy(d_.sdl, layer, &rect, &rect);
    SDL_SetTextureBlendMode(coverage, SDL_BLENDMODE_BLEND);
  }

  // The coverage of all masks in an offscreen texture, drawn once per pass when first needed.
  SDL_Texture* LayerCoverage() {
    if (scratch_) return d_.Gpu(*scratch_->coverage);
    scratch_ = &d_.ScratchFor(width_, height_);
    SDL_Texture* coverage = d_.Target(scratch_->coverage, width_, height_, "mask coverage");
    if (!coverage || !d_.Target(scratch_->layer, width_, height_, "masked layer") || !d_.SetTarget(coverage))
      return nullptr;
    SDL_SetRenderDrawColor(d_.sdl, 0, 0, 0, 0);
    SDL_RenderClear(d_.sdl);
    for (const MaskShape& m : masks_) d_.Append(m.texture, SDL_BLENDMODE_BLEND, m.v, 4, kQuad, 6, m.nearest);
    d_.SetTarget(target_);
    return coverage;
  }

  Renderer::Device& d_;
  Renderer::Frame& f_;
  Renderer::Stats& stats_;
  SDL_Texture* target_;
  int width_, height_;
  ViewMap view_;
  bool screen_ = false;
  SDL_Rect within_{};
  bool limited_ = false;
  bool opaque_ = true;
  std::vector<MaskShape> masks_;
  Renderer::Device::Scratch* scratch_ = nullptr;
  std::vector<SDL_Vertex> placed_;
  bool nearest_ = false;  // the item in placed_ may be sampled nearest
  bool trimmed_ = false;  // its picture is kept without its margins
  std::vector<std::pair<uint32_t, PixelRect>> runItems_;
};

void SortItems(const Renderer::Frame& f, std::vector<uint32_t>& order) {
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return Renderer::Frame::Before(f.items[a], f.items[b]); });
}

// The masks a camera sees, in its target's pixels; `keep` collects their textures.
std::vector<MaskShape> MasksFor(Renderer::Device& d, World& world, const Camera& camera, const ViewMap& view,
                                std::vector<std::shared_ptr<Texture>>* keep = nullptr) {
  std::vector<MaskShape> out;
  for (SpriteMask* m : world.All<SpriteMask>()) {
    if (!m || !m->isActiveAndEnabled() || !LayerInMask(m->gameObject().layer, camera.cullingMask)) continue;
    auto tex = m->CoverageTexture();
    if (!tex || !m->sprite || m->sprite->width <= 0 || m->sprite->height <= 0) continue;
    DrawVertex quad[4];
    SpriteQuad(*m->sprite, m->transform().LocalToWorld(), false, false, Color::White(), quad);
    MaskShape shape;
    for (int k = 0; k < 4; ++k) {
      const SDL_FPoint p = view.World(quad[k].position);
      shape.v[k] = {p, {255, 255, 255, 255}, {quad[k].uv.x, quad[k].uv.y}};
      if (k == 0) shape.bounds = {p.x, p.y, p.x, p.y};
      else shape.bounds.Add(p.x, p.y);
    }
    shape.texture = d.Bind(*tex, shape.v, 4, kQuad, 6, shape.nearest);
    if (!shape.texture) continue;
    out.push_back(shape);
    if (keep) keep->push_back(std::move(tex));
  }
  return out;
}

// The world items a camera with this culling mask draws, in drawing order.
std::vector<uint32_t> WorldOrder(const Renderer::Frame& f, int cullingMask, bool& anyMasked) {
  std::vector<uint32_t> order;
  order.reserve(f.items.size());
  anyMasked = false;
  for (uint32_t i = 0; i < f.items.size(); ++i) {
    const Renderer::Frame::Item& it = f.items[i];
    if (it.space != DrawSpace::World || !LayerInMask(it.objectLayer, cullingMask)) continue;
    order.push_back(i);
    anyMasked |= it.mask != SpriteMaskInteraction::None;
  }
  SortItems(f, order);
  return order;
}

ViewMap ViewOf(const Camera& camera, int w, int h) {
  const Vec2 size = camera.ViewSize(w, h);
  const Vec3 c = camera.transform().position();
  return {c.x, c.y, w / size.x, h / size.y, w / 2.f, h / 2.f};
}

// The screen's picture into `target` (nullptr: the window's back buffer): the main camera's
// world, then the overlay.
void DrawScreen(Renderer::Device& d, Renderer::Frame& f, Renderer::Stats& stats, const ScreenView& s,
                SDL_Texture* target) {
  if (!d.SetTarget(target)) return;
  SDL_SetRenderDrawColor(d.sdl, s.background.r, s.background.g, s.background.b, s.background.a);
  SDL_RenderClear(d.sdl);
  if (s.camera) {
    TargetPass pass(d, f, stats, target, s.width, s.height);
    pass.SetView(s.view);
    // The screen's picture is opaque whatever the camera clears to.
    if (s.anyMasked) pass.SetMasks(s.masks, true);
    pass.Draw(s.world);
  }
  TargetPass overlay(d, f, stats, target, s.width, s.height);
  overlay.SetScreen();
  overlay.Draw(s.overlay);
}

// Where this frame's items for a target differ from what it holds, in its pixels: each item
// against the one drawn at its place in the order last time. An item grown at its end (its old
// vertices and triangles first and unchanged: a trail's new dots) differs only where its new
// triangles lie; any other change covers the item as it was and as it is. False when the items
// do not line up one for one (some came or went): the target is then drawn whole.
bool ChangedPart(const TargetPicture& held, const Renderer::Frame& f, const std::vector<uint32_t>& order,
                 const ViewMap& view, PixelRect& changed, bool& any) {
  any = false;
  if (held.items.size() != order.size()) return false;
  auto add = [&](const DrawVertex& v) {
    const SDL_FPoint p = view.World(v.position);
    if (!any) changed = {p.x, p.y, p.x, p.y};
    else changed.Add(p.x, p.y);
    any = true;
  };
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Renderer::Frame::Item& it = f.items[order[k]];
    const TargetPicture::Drawn& was = held.items[k];
    const DrawVertex* now = &f.vertices[it.firstVertex];
    const DrawVertex* before = &held.vertices[was.firstVertex];
    const int* nowIdx = it.indexCount ? &f.indices[it.firstIndex] : nullptr;
    const int* beforeIdx = was.indexCount ? &held.indices[was.firstIndex] : nullptr;
    // A render texture drawn here may have changed without a new version: always redrawn.
    const bool sameLook = was.textured == (it.texture != nullptr) &&
                          (!it.texture || (!was.texture.owner_before(it.texture) && !it.texture.owner_before(was.texture) &&
                                           was.version == it.texture->version && !it.texture->renderTarget)) &&
                          was.blend == static_cast<int>(it.blend) && was.mask == static_cast<int>(it.mask);
    const bool grown = sameLook && it.vertexCount >= was.vertexCount && it.indexCount >= was.indexCount &&
                       (was.indexCount > 0) == (it.indexCount > 0) &&
                       std::equal(before, before + was.vertexCount, now, SameVertex) &&
                       std::equal(beforeIdx, beforeIdx + was.indexCount, nowIdx);
    if (grown) {
      if (it.indexCount == was.indexCount && it.vertexCount == was.vertexCount) continue;  // the same
      if (it.indexCount == 0) {
        for (uint32_t v = was.vertexCount; v < it.vertexCount; ++v) add(now[v]);
      } else {
        for (uint32_t i = was.indexCount; i < it.indexCount; ++i)
          if (nowIdx[i] >= 0 && static_cast<uint32_t>(nowIdx[i]) < it.vertexCount) add(now[nowIdx[i]]);
      }
      continue;
    }
    for (uint32_t v = 0; v < was.vertexCount; ++v) add(before[v]);
    for (uint32_t v = 0; v < it.vertexCount; ++v) add(now[v]);
  }
  return true;
}

// Remembers what the target holds after drawing this frame's items into it.
void Remember(TargetPicture& held, const Renderer::Frame& f, const std::vector<uint32_t>& order) {
  held.items.clear();
  held.vertices.clear();
  held.indices.clear();
  for (uint32_t i : order) {
    const Renderer::Frame::Item& it = f.items[i];
    TargetPicture::Drawn d;
    d.texture = it.texture;
    d.textured = it.texture != nullptr;
    d.version = it.texture ? it.texture->version : 0;
    d.blend = static_cast<int>(it.blend);
    d.mask = static_cast<int>(it.mask);
    d.firstVertex = static_cast<uint32_t>(held.vertices.size());
    d.vertexCount = it.vertexCount;
    d.firstIndex = static_cast<uint32_t>(held.indices.size());
    d.indexCount = it.indexCount;
    held.vertices.insert(held.vertices.end(), f.vertices.begin() + it.firstVertex,
                         f.vertices.begin() + it.firstVertex + it.vertexCount);
    held.indices.insert(held.indices.end(), f.indices.begin() + it.firstIndex,
                        f.indices.begin() + it.firstIndex + it.indexCount);
    held.items.push_back(std::move(d));
  }
}

}  // namespace

// A camera with a render texture: its world into its texture.
void Renderer::DrawCamera(Camera& camera) {
  Device& d = *device_;
  Frame& f = *frame_;
  Texture* targetTexture = camera.targetTexture.get();
  if (!targetTexture->renderTarget) {
    d.ReportOnce("render: camera '" + camera.gameObject().name + "' target is not a render texture, skipped");
    return;
  }
  const int tw = targetTexture->width, th = targetTexture->height;
  SDL_Texture* target = d.Gpu(*targetTexture);
  if (!target) return;
  const SDL_Color bg = ToSdl(camera.backgroundColor);
  const ViewMap view = ViewOf(camera, tw, th);
  bool anyMasked = false;
  const std::vector<uint32_t> order = WorldOrder(f, camera.cullingMask, anyMasked);

  // Only the part where this frame's items differ from what the texture holds is drawn again;
  // masked runs, a new texture, another view or clear colour draw it whole.
  TargetPicture& held = d.pictures[targetTexture];
  SDL_Rect part{0, 0, tw, th};
  bool whole = redrawTargetsInFull || anyMasked || !held.Holds(targetTexture->gpu, d.token->generation, tw, th, view, bg);
  if (!whole) {
    PixelRect changed;
    bool any = false;
    whole = !ChangedPart(held, f, order, view, changed, any);
    if (!whole) {
      if (!any) return;  // it holds this frame's picture already
      // A pixel more each side than the triangles reach.
      changed.Add(changed.minX - 1, changed.minY - 1);
      changed.Add(changed.maxX + 1, changed.maxY + 1);
      part = Snap(changed, tw, th);
    }
  }
  if (!d.SetTarget(target)) return;
  SDL_SetRenderDrawColor(d.sdl, bg.r, bg.g, bg.b, bg.a);
  if (whole) {
    SDL_RenderClear(d.sdl);
  } else if (part.w > 0 && part.h > 0) {
    SDL_RenderSetClipRect(d.sdl, &part);
    SDL_SetRenderDrawBlendMode(d.sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(d.sdl, &part);
  }
  if (whole || (part.w > 0 && part.h > 0)) {
    TargetPass pass(d, f, stats_, target, tw, th);
    pass.SetView(view);
    if (!whole) pass.SetWithin(part);
    // A render texture is opaque only when its background is.
    if (anyMasked) pass.SetMasks(MasksFor(d, world_, camera, view), bg.a == 255);
    pass.Draw(order);
    if (!whole) SDL_RenderSetClipRect(d.sdl, nullptr);
    stats_.targetPixels += part.w * part.h;
  }
  held.gpu = targetTexture->gpu;
  held.generation = d.token->generation;
  held.width = tw;
  held.height = th;
  held.view = view;
  held.background = bg;
  Remember(held, f, order);
}

// What the screen shows this frame: the main camera's view and masks, the items in order.
void Renderer::PrepareScreen() {
  Device& d = *device_;
  const Frame& f = *frame_;
  ScreenView& s = d.screen;
  s.width = Screen::width;
  s.height = Screen::height;
  s.masks.clear();
  s.maskTextures.clear();
  s.world.clear();
  s.anyMasked = false;
  s.overlay.clear();
  for (uint32_t i = 0; i < f.items.size(); ++i)
    if (f.items[i].space == DrawSpace::Screen) s.overlay.push_back(i);
  SortItems(f, s.overlay);
  Camera* main = Camera::main();
  s.camera = main != nullptr;
  if (!main) {
    d.ReportOnce("render: no camera in the scene");
    s.background = {0, 0, 0, 255};
    return;
  }
  s.background = ToSdl(main->backgroundColor);
  s.view = ViewOf(*main, s.width, s.height);
  s.world = WorldOrder(f, main->cullingMask, s.anyMasked);
  if (s.anyMasked) s.masks = MasksFor(d, world_, *main, s.view, &s.maskTextures);
}

namespace {

// The words a frame's look is made of, compared word for word (no hash, so no collisions).
class Signature {
 public:
  explicit Signature(std::vector<uint32_t>& words) : w_(words) { w_.clear(); }
  void Put(uint32_t v) { w_.push_back(v); }
  void Put(int v) { Put(static_cast<uint32_t>(v)); }
  void Put(bool v) { Put(static_cast<uint32_t>(v)); }
  void Put(float v) { Put(std::bit_cast<uint32_t>(v)); }
  void Put(uint64_t v) {
    Put(static_cast<uint32_t>(v));
    Put(static_cast<uint32_t>(v >> 32));
  }
  void Put(const void* p) { Put(static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void Put(Vec2 v) { Put(v.x), Put(v.y); }
  void Put(const Color& c) { Put(c.r), Put(c.g), Put(c.b), Put(c.a); }
  void Put(const Texture* t) {
    Put(static_cast<const void*>(t));
    if (t) Put(t->version), Put(t->width), Put(t->height);
  }

 private:
  std::vector<uint32_t>& w_;
};

}  // namespace

// True when the gathered frame would look exactly like the frame on screen: same window size,
// same cameras, same masks, same items with the same vertices and texture versions. Remembers
// this frame's signature as the shown one otherwise.
bool Renderer::SameAsShown() {
  Device& d = *device_;
  const Frame& f = *frame_;
  Signature s(d.signature);
  s.Put(Screen::width), s.Put(Screen::height);
  s.Put(static_cast<const void*>(Camera::main()));
  for (const Camera* c : world_.All<Camera>()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    const Vec3 p = c->transform().position();
    s.Put(static_cast<const void*>(c)), s.Put(p.x), s.Put(p.y), s.Put(p.z);
    s.Put(c->orthographicSize), s.Put(c->backgroundColor), s.Put(c->cullingMask), s.Put(c->depth);
    s.Put(c->targetTexture.get());
  }
  for (SpriteMask* m : world_.All<SpriteMask>()) {
    if (!m || !m->isActiveAndEnabled() || !m->sprite) continue;
    s.Put(static_cast<const void*>(m)), s.Put(m->gameObject().layer), s.Put(static_cast<const void*>(m->sprite.get()));
    DrawVertex quad[4];
    SpriteQuad(*m->sprite, m->transform().LocalToWorld(), false, false, Color::White(), quad);
    for (const DrawVertex& v : quad) s.Put(v.position);
  }
  for (const Frame::Item& it : f.items) {
    s.Put(static_cast<int>(it.space)), s.Put(it.layer), s.Put(it.order), s.Put(it.z), s.Put(it.hierarchy);
    s.Put(it.sequence), s.Put(it.objectLayer), s.Put(it.texture.get()), s.Put(it.firstVertex);
    s.Put(it.vertexCount), s.Put(it.firstIndex), s.Put(it.indexCount), s.Put(static_cast<int>(it.mask));
    s.Put(static_cast<int>(it.blend));
  }
  for (const DrawVertex& v : f.vertices) s.Put(v.position), s.Put(v.uv), s.Put(v.color);
  for (int i : f.indices) s.Put(i);
  const bool same = d.frameDrawn && !d.mustPresent && d.signature == d.shownSignature;
  if (!same) std::swap(d.signature, d.shownSignature);
  return same;
}

void Renderer::RenderFrame() {
  const Stats shownStats = stats_;
  stats_ = {};
  if (device_) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(device_->sdl, &w, &h) == 0 && w > 0 && h > 0) {
      Screen::width = w;
      Screen::height = h;
    }
  }
  Collect();
  if (!device_) {
    frame_->Clear();
    ++framesDrawn_;
    return;
  }
  Device& d = *device_;
  d.HandleResets();
  if (skipUnchangedFrames && SameAsShown()) {
    stats_ = shownStats;  // still what is on screen
    frame_->Clear();
    ++framesSkipped_;
    ++framesDrawn_;
    return;
  }
  const bool exposed = d.mustPresent;
  d.mustPresent = false;
  d.drawCalls = &stats_.drawCalls;
  d.trim = trimMargins;
  d.nearest = nearestWhereExact;

  // Render textures first so that sprites made from them show this frame's picture.
  std::vector<Camera*> cameras;
  for (Camera* c : world_.All<Camera>())
    if (c && c->isActiveAndEnabled() && c->targetTexture) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  std::erase_if(d.pictures, [](const auto& p) { return p.second.gpu.expired(); });
  for (Camera* c : cameras) DrawCamera(*c);

  // A shown window gets the frame straight into its back buffer, unless masks need an alpha
  // channel it lacks; a hidden (headless) window has nobody to show it to and draws into the
  // frame texture.
  PrepareScreen();
  SDL_Window* window = SDL_RenderGetWindow(d.sdl);
  const bool shown = window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
  if (shown && d.backBufferAlpha == 0) d.ProbeBackBufferAlpha();
  const bool direct = shown && (!d.screen.anyMasked || d.backBufferAlpha > 0);
  SDL_Texture* frame = direct ? nullptr : d.Target(d.frameTexture, Screen::width, Screen::height, "frame");
  if (direct || frame) DrawScreen(d, *frame_, stats_, d.screen, frame);
  d.Flush();
  d.frameDrawn = true;
  d.frameInTexture = !direct;

  d.SetTarget(nullptr);
  if (shown) {
    if (frame) {
      SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(d.sdl, frame, nullptr, nullptr);
      SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_BLEND);
    }
    Present(direct, exposed);
  } else {
    // A hidden window is never swapped, and the GL driver then keeps each frame's resources
    // until its work is known to be done: wait for the frame, as a swap would.
    Finish();
  }
  d.drawCalls = nullptr;
  // The items of a frame drawn into the window stay until the next one, for a read-back.
  if (direct) {
    std::swap(frame_->items, shown_->items);
    std::swap(frame_->vertices, shown_->vertices);
    std::swap(frame_->indices, shown_->indices);
  } else {
    shown_->Clear();
  }
  frame_->Clear();
  ++framesDrawn_;
}

// Draws the last frame, which went into the window, once more into the frame texture.
// Shows the frame just drawn into the window's back buffer: the part that differs from what the
// window shows when only that part needs copying, else a swap.
void Renderer::Present(bool direct, bool exposed) {
  Device& d = *device_;
  const ScreenView& s = d.screen;
  const Frame& f = *frame_;
  if (presentChangedPartOnly && !d.partCopyProbed) {
    d.partCopyProbed = true;
    std::string why;
    d.partCopy = WindowPartCopy::For(d.sdl, why);
    Log::Write("render: " + std::string(d.partCopy ? "frames show only the part that changed (" : "frames are swapped whole (") +
               why + ")");
  }
  // The overlay's items are in screen pixels, y up.
  const ViewMap overlayView{0, 0, 1, 1, 0, static_cast<float>(s.height)};
  // Masks draw where the items do not say: such frames are swapped whole, and not kept.
  const bool comparable = direct && !s.anyMasked;
  bool shownInPart = false;
  if (presentChangedPartOnly && d.partCopy && comparable && !exposed && d.window.Matches(s)) {
    PixelRect changed, overlayChanged;
    bool anyWorld = false, anyOverlay = false;
    if (ChangedPart(d.window.world, f, s.world, s.view, changed, anyWorld) &&
        ChangedPart(d.window.overlay, f, s.overlay, overlayView, overlayChanged, anyOverlay)) {
      if (anyOverlay && anyWorld) changed.Add(overlayChanged);
      else if (anyOverlay) changed = overlayChanged;
      SDL_Rect part{0, 0, 0, 0};
      if (anyWorld || anyOverlay) {
        // A pixel more each side than the triangles reach.
        changed.Add(changed.minX - 1, changed.minY - 1);
        changed.Add(changed.maxX + 1, changed.maxY + 1);
        part = Snap(changed, s.width, s.height);
      }
      // Past half the window a copy costs more than a swap.
      const long long area = static_cast<long long>(part.w) * part.h;
      if (area * 2 <= static_cast<long long>(s.width) * s.height) {
        if (area > 0) d.partCopy->Copy(part, s.height);
        else Finish();  // nothing new to show; the frame's work is still waited for, as a swap would
        presentedPixels_ = static_cast<int>(area);
        shownInPart = true;
      }
    }
  }
  if (!shownInPart) {
    SDL_RenderPresent(d.sdl);
    presentedPixels_ = s.width * s.height;
  }
  d.window.valid = comparable && d.partCopy != nullptr;
  if (!d.window.valid) return;
  d.window.camera = s.camera;
  d.window.width = s.width;
  d.window.height = s.height;
  d.window.view = s.view;
  d.window.background = s.background;
  Remember(d.window.world, f, s.world);
  Remember(d.window.overlay, f, s.overlay);
}

bool Renderer::DrawFrameIntoTexture() {
  Device& d = *device_;
  if (d.deviceReset || d.targetsReset) {
    Log::Write("render: the last frame was lost with the device, nothing to read");
    return false;
  }
  SDL_Texture* frame = d.Target(d.frameTexture, d.screen.width, d.screen.height, "frame");
  if (!frame) return false;
  Stats unused;  // the stats stay those of the frame on screen
  int* drawCalls = std::exchange(d.drawCalls, nullptr);
  DrawScreen(d, *shown_, unused, d.screen, frame);
  d.Flush();
  d.SetTarget(nullptr);
  d.drawCalls = drawCalls;
  d.frameInTexture = true;
  return true;
}

// ==== [SECTION] read-back =====================================================================

namespace {

bool ReadTarget(Renderer::Device& d, const Texture& t, Uint32 format, int bytesPerPixel, std::vector<uint8_t>& out) {
  auto g = std::static_pointer_cast<GpuTexture>(t.gpu);
  if (!g || !g->texture || !g->target || g->owner.lock() != d.token || g->generation != d.token->generation) {
    Log::Write("render: texture '" + t.name + "' has not been drawn, nothing to read");
    return false;
  }
  if (!d.SetTarget(g->texture)) return false;
  out.resize(static_cast<std::size_t>(g->width) * g->height * bytesPerPixel);
  const int rc = SDL_RenderReadPixels(d.sdl, nullptr, format, out.data(), g->width * bytesPerPixel);
  d.SetTarget(nullptr);
  if (rc != 0) {
    Log::Write(std::string("render: reading pixels failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool Renderer::ReadPixels(const Texture& source, std::vector<uint8_t>& rgb) {
  if (!source.renderTarget) {  // a texture of CPU pixels: they are the truth
    const std::size_t n = static_cast<std::size_t>(source.width) * source.height;
    // A picture left for later is decoded first: its pixels are the same picture either way.
    if (!EnsurePixels(const_cast<Texture&>(source))) {
      Log::Write("render: texture '" + source.name + "' has no pixels to read");
      return false;
    }
    rgb.resize(n * 3);
    for (std::size_t i = 0; i < n; ++i)
      std::copy_n(&source.rgba[i * 4], 3, &rgb[i * 3]);
    return true;
  }
  if (!device_) {
    Log::Write("render: no renderer, nothing to read");
    return false;
  }
  return ReadTarget(*device_, source, SDL_PIXELFORMAT_RGB24, 3, rgb);
}

bool Renderer::ReadPixels(const Texture& source, Texture& destination) {
  if (!source.renderTarget || !device_) {
    std::vector<uint8_t> rgb;
    if (!ReadPixels(source, rgb)) return false;
    const std::size_t n = rgb.size() / 3;
    destination.width = source.width;
    destination.height = source.height;
    destination.rgba.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
      std::copy_n(&rgb[i * 3], 3, &destination.rgba[i * 4]);
      destination.rgba[i * 4 + 3] = 255;
    }
    ++destination.version;
    return true;
  }
  // A render target is read in the layout of its GPU texture, straight into the destination's
  // pixels (the bake of the painting board reads a whole board each time): no conversion on
  // the way, and the alpha made opaque in place.
  const std::size_t before = destination.rgba.size();
  if (!ReadTarget(*device_, source, SDL_PIXELFORMAT_RGBA32, 4, destination.rgba)) {
    destination.rgba.resize(before);
    return false;
  }
  destination.width = source.width;
  destination.height = source.height;
  uint8_t* px = destination.rgba.data();
  for (std::size_t i = 3, n = destination.rgba.size(); i < n; i += 4) px[i] = 255;
  ++destination.version;
  return true;
}

void Renderer::Finish() {
  if (!device_) return;
  // Reading one pixel of the frame (in the frame texture or the window) makes the driver
  // finish drawing it.
  SDL_Texture* from = nullptr;
  if (device_->frameInTexture || !device_->frameDrawn) {
    if (!device_->frameTexture) return;
    auto g = std::static_pointer_cast<GpuTexture>(device_->frameTexture->gpu);
    if (!g || !g->texture) return;
    from = g->texture;
  }
  if (!device_->SetTarget(from)) return;
  const SDL_Rect one{0, 0, 1, 1};
  uint8_t px[4];
  SDL_RenderReadPixels(device_->sdl, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
  device_->SetTarget(nullptr);
}

std::shared_ptr<Texture> Renderer::ReadFrame() {
  if (!device_ || !device_->frameDrawn) return nullptr;
  if (!device_->frameInTexture && !DrawFrameIntoTexture()) return nullptr;
  if (!device_->frameTexture) return nullptr;
  auto out = std::make_shared<Texture>();
  out->name = "frame";
  if (!ReadTarget(*device_, *device_->frameTexture, SDL_PIXELFORMAT_RGBA32, 4, out->rgba)) return nullptr;
  out->width = device_->frameTexture->width;
  out->height = device_->frameTexture->height;
  // The screen is opaque; its alpha may hold the leftovers of masking.
  for (std::size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;
  return out;
}

bool Renderer::SaveScreenshot(const std::string& pngFile) {
  if (!device_) {
    Log::Write("render: no renderer, no screenshot " + pngFile);
    return false;
  }
  auto frame = ReadFrame();
  if (!frame) {
    Log::Write("render: no frame drawn yet, no screenshot " + pngFile);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame->rgba.data(), frame->width, frame->height, 32,
                                                      frame->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Write(std::string("render: screenshot failed: ") + SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(s, pngFile.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Write("render: cannot write screenshot " + pngFile + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace casita
