// The snap test of towel rails and hooks.
#include "household/TowelSetPlace.h"

#include "core/DropTargets.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TowelSetPlace);

Transform* TowelSetPlace::TryAttachItem(Vec3 position) {
  return SnapTestAccepts(snapPoint.get(), gameObject(), position) ? snapPoint.get() : nullptr;
}

void TowelSetPlace::Reflect(Reflector& r) { r.Field("snapPoint", snapPoint); }

}  // namespace casita
