// 2D colliders for pointer hits and point queries: box, circle and polygon (also one fitted to
// the opaque pixels of a sprite). Shapes are in the object's local space; OverlapPoint takes a
// world point. The queries over all of a world's colliders are Physics2D's (Physics2D.h, which
// comes with this header): a child's finger needs a target of Physics2D::kMinTouchPixels, so
// the pointer also takes a collider inside a square of that size around the centre of its shape
// (its touch area).
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Physics2D.h"

namespace casita {

struct Sprite;
struct Texture;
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
  // Taken from the sprite's outline when it has one for its region, else from its pixels.
  void FitToSprite(const Sprite& sprite);
  static constexpr int kAlphaThreshold = 16;  // of 255
  // The convex hull of the opaque pixels of a region of `texture` (its pixels must be there),
  // as pixel corners from the region's bottom-left, y up; empty when fewer than three.
  static std::vector<Vec2> OpaqueHull(const Texture& texture, int x, int y, int width, int height);

  void Awake() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
