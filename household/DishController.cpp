// The dish: one snap point, the shared snap test, the base item otherwise.
#include "household/DishController.h"

#include "common/DepthSort.h"
#include "core/DropTargets.h"
#include "household/CookingColour.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(DishController);

Transform* DishController::TryAttachItem(Vec3 position) const {
  return SnapTestAccepts(snapPoint.get(), gameObject(), position) ? snapPoint.get() : nullptr;
}

void DishController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  BaseRelease();
}

void DishController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPoint", snapPoint);
}

}  // namespace casita
