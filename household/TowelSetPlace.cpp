// The snap test of towel rails and hooks.
#include "household/TowelSetPlace.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TowelSetPlace);

Transform* TowelSetPlace::TryAttachItem(Vec3 position) {
  if (!snapPoint) return nullptr;
  if (Vec3::Distance2D(snapPoint->position(), position) <= kSnapDistance) return snapPoint.get();
  const Collider2D* col = GetComponent<Collider2D>();
  if (col && col->OverlapPoint(position.xy())) return snapPoint.get();
  return nullptr;
}

void TowelSetPlace::Reflect(Reflector& r) { r.Field("snapPoint", snapPoint); }

}  // namespace casita
