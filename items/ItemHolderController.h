// The part of a drawer, cupboard or shelf that the item drop relies on: its id, its open state,
// its shelves and the zone that holds its items. Opening and closing by click, pictures and
// colliders join with the holders' own work.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class ItemHolderController : public Behaviour {
  CASITA_COMPONENT(ItemHolderController)

 public:
  int itemHolderId = -1;
  bool isOpen = false;
  Ref<Transform> zonaBaldas;  // children: the shelves, each with a 2D collider
  Ref<Transform> zonaItems;   // parent of the stored items

  // `zonaItems` when the holder is open and a shelf contains (x, y) of `position`, else
  // nullptr. The id is not used by the holder.
  Transform* TryAttachItem(Vec3 position, int itemID);

  void Reflect(Reflector& r) override;
};

}  // namespace casita
