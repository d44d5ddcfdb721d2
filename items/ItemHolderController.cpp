// The drop test of item holders: an open holder takes an item let go over one of its shelves.
#include "items/ItemHolderController.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(ItemHolderController);

Transform* ItemHolderController::TryAttachItem(Vec3 position, int /*itemID*/) {
  if (!isOpen || !zonaBaldas) return nullptr;
  for (Transform* shelf : zonaBaldas->children()) {
    const Collider2D* col = shelf->gameObject().GetComponent<Collider2D>();
    if (col && col->OverlapPoint(position.xy())) return zonaItems.get();
  }
  return nullptr;
}

void ItemHolderController::Reflect(Reflector& r) {
  r.Field("itemHolderId", itemHolderId);
  r.Field("isOpen", isOpen);
  r.Field("zonaBaldas", zonaBaldas);
  r.Field("zonaItems", zonaItems);
}

}  // namespace casita
