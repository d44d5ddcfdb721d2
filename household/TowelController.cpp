// A towel's release: the first rail or hook of the room that takes it, else the base drop.
#include "household/TowelController.h"

#include "common/DepthSort.h"
#include "core/DropTargets.h"
#include "core/GameHudController.h"
#include "household/TowelSetPlace.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TowelController);

void TowelController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.RunTimeState(itemController);
}

void TowelController::OnRelease() {
  moving = false;
  DepthSort(sr.get(), floorAnchor.get());  // a hung towel keeps this order
  if (TryHang()) return;
  Base().BaseRelease();
}

bool TowelController::TryHang() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud) return false;
  const auto place = FirstAcceptingTarget<TowelSetPlace>(
      hud->zonaStaticItems.get(), [&](TowelSetPlace& p) { return p.TryAttachItem(transform().position()); });
  if (!place) return false;
  attachedTo = place.attachTo;
  transform().SetParent(place.attachTo, true);
  transform().SetPosition(place.attachTo->position());
  return true;  // hanging writes no record and plays no sound
}

}  // namespace casita
