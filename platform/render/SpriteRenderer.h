// Draws a sprite at its object's transform. This component holds what the game reads and
// writes (sprite, colour, flip, sorting layer and order, mask interaction, visibility); the
// renderer of the media layer draws it. isVisible is kept true exactly while the bounds meet
// a camera's view (updated by the frame's visibility stage, which the first renderer to join a
// world adds).
#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace casita {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Component {
  CASITA_COMPONENT(SpriteRenderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // A background: beyond its picture the outermost rows and columns of pixels go on out to
  // kExtendUnits, so a window of any shape sees no bars around it.
  bool extendEdges = false;
  static constexpr float kExtendUnits = 60;  // world units on every side

  bool isVisible() const { return visible_; }
  int sortingLayerIndex() const;
  // Axis-aligned bounds of the sprite in world units; empty when there is no sprite.
  Rect WorldBounds() const;

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  static void UpdateVisibility(World& w);
  bool visible_ = false;
};

}  // namespace casita
