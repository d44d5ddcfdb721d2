// The container's slot choice: first free slot in order that the snap test accepts.
#include "household/FoodContainer.h"

#include "core/DropTargets.h"
#include "household/CookingColour.h"
#include "household/FoodController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(FoodContainer);

Transform* FoodContainer::TryAttachItem(Vec3 position, FoodController* foodController) const {
  if (!snapPointsList) return nullptr;
  for (Transform* slot : snapPointsList->children()) {
    if (slot->childCount() > 0) continue;
    if (!SnapTestAccepts(slot, gameObject(), position)) continue;
    // The container's front may be a mask; a food once in a container stays drawn outside masks.
    if (foodController && foodController->sr) foodController->sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    return slot;
  }
  return nullptr;
}

void FoodContainer::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPointsList", snapPointsList);
}

}  // namespace casita
