// A sprite mask: the opaque area of its sprite (alpha above alphaCutoff), placed by its
// object's transform, hides sprite renderers set to VisibleOutsideMask and reveals those set
// to VisibleInsideMask. Masks affect every sorting layer and order of the cameras that see them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace casita {

class World;

class SpriteMask : public Component {
  CASITA_COMPONENT(SpriteMask)

 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;  // 0..1: pixels above it belong to the mask

  // The sprite's texture with alpha made all-or-nothing at the cutoff (what the renderer
  // draws as coverage); rebuilt when the texture's pixels or the cutoff change.
  std::shared_ptr<Texture> CoverageTexture();

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  std::shared_ptr<Texture> coverage_;
  std::weak_ptr<Texture> coverageSource_;
  uint64_t coverageVersion_ = 0;
  float coverageCutoff_ = -1;
};

}  // namespace casita
