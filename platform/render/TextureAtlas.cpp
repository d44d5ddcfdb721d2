// Shelf packing of pictures into atlas pages, with edges repeated into the padding.
#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

namespace casita {
namespace {

constexpr std::size_t kKeptStaging = 256 * 1024;  // bytes of the upload copy kept between pictures

}  // namespace

// ==== [SECTION] pages =========================================================================

// One page: rows ("shelves") filled left to right; a new shelf starts under the tallest
// picture of the last one.
struct TextureAtlas::Page {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<const void> owner;
  int shelfY = 0, shelfHeight = 0, cursorX = 0;
  ~Page() {
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

SDL_Texture* TextureAtlas::Slot::texture() const { return page ? page->texture : nullptr; }

Vec2 TextureAtlas::Slot::Map(Vec2 uv) const {
  constexpr float kInv = 1.0f / kPageSize;
  return {(x + uv.x * width) * kInv, (y + uv.y * height) * kInv};
}

TextureAtlas::TextureAtlas(SDL_Renderer* sdl, std::weak_ptr<const void> owner) : sdl_(sdl), owner_(std::move(owner)) {}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::Clear() { pages_.clear(); }

std::shared_ptr<TextureAtlas::Page> TextureAtlas::NewPage() {
  SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!t) {
    Log::Write(std::string("render: cannot make an atlas page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto p = std::make_shared<Page>();
  p->texture = t;
  p->owner = owner_;
  return p;
}

// ==== [SECTION] packing =======================================================================

bool TextureAtlas::Fits(Page& p, int w, int h, Slot& out) {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (p.cursorX + pw > kPageSize) {  // next shelf
    p.shelfY += p.shelfHeight;
    p.shelfHeight = 0;
    p.cursorX = 0;
  }
  if (p.shelfY + ph > kPageSize) return false;
  out.x = p.cursorX + kPadding;
  out.y = p.shelfY + kPadding;
  out.width = w;
  out.height = h;
  p.cursorX += pw;
  p.shelfHeight = std::max(p.shelfHeight, ph);
  return true;
}

TextureAtlas::Slot TextureAtlas::Place(int w, int h) {
  Slot s;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return s;
  for (auto& p : pages_) {
    // A page that only the atlas holds has no live pictures left: start it afresh.
    if (p.use_count() == 1) p->shelfY = p->shelfHeight = p->cursorX = 0;
    if (Fits(*p, w, h, s)) {
      s.page = p;
      return s;
    }
  }
  if (static_cast<int>(pages_.size()) >= kMaxPages) return s;
  auto p = NewPage();
  if (!p || !Fits(*p, w, h, s)) return s;
  pages_.push_back(p);
  s.page = p;
  return s;
}

bool TextureAtlas::Upload(const Slot& s, const uint8_t* rgba, int stride) {
  if (!s.page || !rgba) return false;
  const int w = s.width, h = s.height, pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (stride <= 0) stride = w * 4;
  staging_.resize(static_cast<std::size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - kPadding, 0, h - 1);
    const uint8_t* src = rgba + static_cast<std::size_t>(sy) * stride;
    uint8_t* dst = &staging_[static_cast<std::size_t>(y) * pw * 4];
    for (int x = 0; x < kPadding; ++x) {
      std::memcpy(dst + x * 4, src, 4);
      std::memcpy(dst + (kPadding + w + x) * 4, src + (w - 1) * 4, 4);
    }
    std::memcpy(dst + kPadding * 4, src, static_cast<std::size_t>(w) * 4);
  }
  const SDL_Rect r{s.x - kPadding, s.y - kPadding, pw, ph};
  const bool ok = SDL_UpdateTexture(s.page->texture, &r, staging_.data(), pw * 4) == 0;
  // Kept for the next picture while small; a big one's copy is not kept for the house's life.
  if (staging_.capacity() > kKeptStaging) std::vector<uint8_t>().swap(staging_);
  return ok;
}

}  // namespace casita
