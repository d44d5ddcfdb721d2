// Texture and sprite helpers.
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/render/PixelSource.h"

namespace casita {
namespace {

// Creates textures and sprites, and asks a pair of installed callbacks to fill or release texture
// pixels. Both callbacks are process-wide and start out null, so before SetPixelLoader runs,
// missing pixels cannot be loaded and nothing is released. Render targets are never passed to
// either one.
PixelLoader& Loader() {
  static PixelLoader loader = nullptr;
  return loader;
}

PixelReleaser& Releaser() {
  static PixelReleaser releaser = nullptr;
  return releaser;
}

}  // namespace

void SetPixelLoader(PixelLoader loader, PixelReleaser releaser) {
  Loader() = loader;
  Releaser() = releaser;
}

bool ReleasePixels(Texture& t) { return !t.renderTarget && Releaser() && Releaser()(t); }

bool EnsurePixels(Texture& t) {
  // Negative sides count as 0, so an empty texture with no bytes passes the next check without a
  // loader.
  const std::size_t n = static_cast<std::size_t>(std::max(0, t.width)) * std::max(0, t.height) * 4;
  if (t.rgba.size() == n) return true;
  if (t.renderTarget || !Loader() || !Loader()(t)) return false;
  // A loader that reports success must also have left exactly the expected number of bytes.
  return t.rgba.size() == n;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(0, width);
  t->height = std::max(0, height);
  t->rgba.resize(static_cast<std::size_t>(t->width) * t->height * 4);
  // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  const uint8_t px[4] = {static_cast<uint8_t>(std::clamp(fill.r, 0.f, 1.f) * 255 + 0.5f),
                         static_cast<uint8_t>(std::clamp(fill.g, 0.f, 1.f) * 255 + 0.5f),
                         static_cast<uint8_t>(std::clamp(fill.b, 0.f, 1.f) * 255 + 0.5f),
                         static_cast<uint8_t>(std::clamp(fill.a, 0.f, 1.f) * 255 + 0.5f)};
  for (std::size_t i = 0; i < t->rgba.size(); i += 4) std::copy(px, px + 4, t->rgba.begin() + i);
  return t;
}

uint8_t Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.empty()) return 0;
  // In a texture 4 wide, (1, 2) reads byte (2 * 4 + 1) * 4 + 3 = 39.
  return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float ppu) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->width = texture->width;
    s->height = texture->height;
  }
  s->texture = std::move(texture);
  s->pivot = pivot;
  // Keeps the scale above zero, since size() divides by it.
  s->pixelsPerUnit = ppu > 0 ? ppu : 100;
  return s;
}

Vec2 Sprite::Anchor(const std::string& name) const {
  auto it = anchors.find(name);
  if (it == anchors.end() || it->second.size() < 2) return {};
  return {it->second[0], it->second[1]};
}

}  // namespace casita
