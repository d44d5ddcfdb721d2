// A food container (lunch box, fruit bowl, egg box): an ordinary item with slots. A slot is
// free while it has no child; a food seated in a slot is its child, so taking it out frees it.
#pragma once

#include "items/ItemController.h"

namespace casita {

class FoodController;

class FoodContainer : public ItemController {
  CASITA_COMPONENT(FoodContainer)

 public:
  Ref<Transform> snapPointsList;  // its children, in order, are the slots

  // The first free slot that takes `position` (within reach of the slot, or anywhere inside
  // the container's first collider); the food then draws only outside sprite masks.
  Transform* TryAttachItem(Vec3 position, FoodController* foodController) const;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
