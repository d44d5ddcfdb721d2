// A dish (plate, bowl, tray): an ordinary item with one snap point on which foods are seated.
// Foods on a dish are its children and travel with it; a dish keeps no count of them.
#pragma once

#include "items/ItemController.h"

namespace casita {

class DishController : public ItemController {
  CASITA_COMPONENT(DishController)

 public:
  Ref<Transform> snapPoint;  // where a food's floor anchor goes

  // `snapPoint` when `position` is within reach of it or inside the dish's first collider.
  Transform* TryAttachItem(Vec3 position) const;

  void OnRelease() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
