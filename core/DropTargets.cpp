// The snap test shared by the drop targets that have a snap point.
#include "core/DropTargets.h"

#include "platform/scene/Collider2D.h"

namespace casita {

bool SnapTestAccepts(const Transform* snapPoint, const GameObject& target, Vec3 position) {
  if (snapPoint && Vec3::Distance2D(snapPoint->position(), position) <= kSnapReachUnits) return true;
  const Collider2D* col = target.GetComponent<Collider2D>();
  return col && col->OverlapPoint(position.xy());
}

}  // namespace casita
