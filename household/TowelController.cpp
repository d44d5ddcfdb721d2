// A towel's release: the first rail or hook of the room that takes it, else the base drop.
#include "household/TowelController.h"

#include "core/DepthSort.h"
#include "core/GameHudController.h"
#include "household/TowelSetPlace.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TowelController);

void TowelController::OnRelease() {
  moving = false;
  DepthSort(sr.get(), floorAnchor.get());  // a hung towel keeps this order
  if (TryHang()) return;
  Base().BaseRelease();
}

bool TowelController::TryHang() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaStaticItems) return false;
  const std::vector<Transform*> places = hud->zonaStaticItems->children();
  for (Transform* child : places) {
    TowelSetPlace* place = child->gameObject().GetComponent<TowelSetPlace>();
    if (!place) continue;
    attachedTo = place->TryAttachItem(transform().position());
    if (!attachedTo) continue;
    transform().SetParent(attachedTo.get(), true);
    transform().SetPosition(attachedTo->position());
    return true;  // hanging writes no record and plays no sound
  }
  return false;
}

}  // namespace casita
