// Point queries over a world's 2D colliders: which contain a point, topmost first, and which
// take a touch there. A child's finger needs a target of kMinTouchPixels, so the pointer also
// takes a collider inside a square of that size around the centre of its shape.
#pragma once

#include <vector>

#include "platform/scene/Math.h"

namespace casita {

class Camera;
class Collider2D;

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
