// 2D colliders for pointer hits and point queries: box, circle and polygon (also one fitted to
// the opaque pixels of a sprite). Shapes are in the object's local space; OverlapPoint takes a
// world point. Physics2D answers which colliders contain a point, topmost first, and which take
// a touch there: a child's finger needs a target of kMinTouchPixels, so the pointer also takes
// a collider inside a square of that size around the centre of its shape (its touch area).
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

struct Sprite;
class Camera;

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;

  bool OverlapPoint(Vec2 world) const;
  // Containment in the collider's local space (offset not applied).
  virtual bool ContainsLocal(Vec2 local) const = 0;
  // The box around the shape in local space (offset not applied); false for an empty shape
  // (a polygon with fewer than three points), which takes no point and no touch.
  virtual bool LocalBounds(Rect& out) const = 0;
  // The box around the shape in world units (x and y of the world), offset applied.
  bool WorldBounds(Rect& out) const;
  // The pointer takes this collider at `world`: inside its shape, or inside the square of side
  // `minSide` (world units) centred on its world bounds.
  bool TouchContains(Vec2 world, float minSide) const;

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;
};

class BoxCollider2D final : public Collider2D {
  CASITA_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  bool ContainsLocal(Vec2 p) const override;
  bool LocalBounds(Rect& out) const override;
  void Reflect(Reflector& r) override;
};

class CircleCollider2D final : public Collider2D {
  CASITA_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  bool ContainsLocal(Vec2 p) const override;
  bool LocalBounds(Rect& out) const override;
  void Reflect(Reflector& r) override;
};

class PolygonCollider2D final : public Collider2D {
  CASITA_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vec2> points;  // outline, local space
  // When set, the outline is fitted to the sprite of the object's SpriteRenderer on Awake.
  bool fitToSprite = false;

  bool ContainsLocal(Vec2 p) const override;
  bool LocalBounds(Rect& out) const override;
  // Outline around the sprite's opaque pixels (alpha above kAlphaThreshold): their convex hull.
  void FitToSprite(const Sprite& sprite);
  static constexpr int kAlphaThreshold = 16;  // of 255

  void Awake() override;
  void Reflect(Reflector& r) override;
};

class Physics2D {
 public:
  // Colliders on active objects, enabled, of a layer in `layerMask`, containing `point`;
  // topmost first (sorting layer, sorting order of the object's renderer, nearer z, later in
  // the hierarchy).
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = ~0);
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = ~0);
  // Colliders whose touch area (see Collider2D::TouchContains) holds `point`, topmost first in
  // the same order: where two touch areas overlap, the one drawn in front takes the touch.
  static std::vector<Collider2D*> TouchPointAll(Vec2 point, int layerMask = ~0);

  // The smallest target a child's finger hits reliably, in pixels of the 1920x1080 reference
  // screen (about 4.5 % of its width).
  static constexpr float kMinTouchPixels = 86;
  // kMinTouchPixels in world units for `camera` on the reference screen (0.86 for the main
  // camera's orthographicSize 5.4); 0 without a camera.
  static float MinTouchWorld(const Camera* camera);
};

}  // namespace casita
