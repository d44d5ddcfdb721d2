// The remote-controlled toy's release: depth order, the arrow panel shown, then the base drop.
#include "household/ControlledItem.h"

#include "common/DepthSort.h"
#include "household/RCController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(ControlledItem);

void ControlledItem::OnRelease() {
  if (!gameObject().activeInHierarchy()) return;
  DepthSort(sr.get(), floorAnchor.get());
  if (RCController* rc = RCController::Instance.get()) rc->Enable();
  Base().BaseRelease();
}

void ControlledItem::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("animator", animator);
  r.RunTimeState(itemController);
}

}  // namespace casita
