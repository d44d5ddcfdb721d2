// Sprite mask data and its all-or-nothing coverage texture.
#include "platform/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/render/PixelSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

// Turns a sprite's texture into a hard-edged mask texture and keeps the result between calls.
// CoverageTexture first makes sure the source pixels are present, then returns the kept copy or
// rewrites it. The component registers with its world on attach and unregisters on detach.
CASITA_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::EngineAttach(World& w) { w.Register(this); }
void SpriteMask::EngineDetach(World& w) { w.Unregister(this); }

std::shared_ptr<Texture> SpriteMask::CoverageTexture() {
  if (!sprite || !sprite->texture) return nullptr;
  Texture& src = *sprite->texture;
  // A render texture has no CPU pixels to threshold; its own alpha is the coverage.
  if (src.renderTarget) return sprite->texture;
  EnsurePixels(src);
  // The weak reference does not keep the old source alive, and once that is gone it locks to null
  // and cannot match.
  if (coverage_ && coverageSource_.lock() == sprite->texture && coverageVersion_ == src.version && coverageCutoff_ == alphaCutoff)
    return coverage_;
  const std::size_t n = static_cast<std::size_t>(src.width) * src.height * 4;
  if (src.rgba.size() != n) return nullptr;
  // The default 0.2 gives 51, so alpha 51 stays outside and 52 is inside; at 1 nothing passes.
  const int cutoff = static_cast<int>(std::lround(std::clamp(alphaCutoff, 0.f, 1.f) * 255));
  if (!coverage_ || coverage_->width != src.width || coverage_->height != src.height)
    coverage_ = Texture::Create(src.width, src.height);
  for (std::size_t i = 0; i < n; i += 4) {
    const uint8_t a = src.rgba[i + 3] > cutoff ? 255 : 0;
    coverage_->rgba[i] = coverage_->rgba[i + 1] = coverage_->rgba[i + 2] = 255;
    coverage_->rgba[i + 3] = a;
  }
  coverage_->name = src.name + " (mask)";
  // The buffer may be reused, so the new version marks its changed pixels.
  ++coverage_->version;
  coverageSource_ = sprite->texture;
  coverageVersion_ = src.version;
  coverageCutoff_ = alphaCutoff;
  return coverage_;
}

void SpriteMask::Reflect(Reflector& r) {
  r.Field("sprite", sprite);
  r.Field("alphaCutoff", alphaCutoff);
  r.RunTimeState(coverage_, coverageSource_, coverageVersion_, coverageCutoff_);
}

}  // namespace casita
