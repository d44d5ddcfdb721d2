// The pan: its food, and its release onto a hob before the ordinary drop.
#include "household/CookToolController.h"

#include "core/DepthSort.h"
#include "core/GameHudController.h"
#include "household/CookingColour.h"
#include "household/FoodController.h"
#include "household/VitroController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(CookToolController);

Transform* CookToolController::TryAttachItem(Vec3 position, FoodController* foodController) {
  if (!SnapAccepts(snapPoint.get(), gameObject(), position)) return nullptr;
  foodAttached = foodController;
  if (VitroController* hob = vitroController.get()) hob->StartCooking();
  return snapPoint.get();
}

void CookToolController::Start() {
  // A pan the scene puts on a hob settles onto it, as if let go there.
  const bool settle = !dontFallOnStart;
  dontFallOnStart = true;
  BaseStart();
  dontFallOnStart = !settle;
  if (settle && gameObject().activeInHierarchy()) OnRelease();
}

void CookToolController::OnPress() {
  if (VitroController* hob = vitroController.get()) hob->cookToolController = nullptr;
  vitroController = nullptr;
  BasePress();
}

void CookToolController::OnRelease() {
  moving = false;
  if (TryHobs()) return;
  BaseRelease();
}

bool CookToolController::TryHobs() {
  GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaStaticItems || !floorAnchor) return false;
  const std::vector<Transform*> statics = hud->zonaStaticItems->children();
  for (Transform* child : statics) {
    DepthSort(sr.get(), floorAnchor.get());
    VitroController* hob = child->gameObject().GetComponent<VitroController>();
    if (!hob) continue;
    attachedTo = hob->TryAttachItem(floorAnchor->position());
    if (!attachedTo) continue;
    vitroController = hob;
    transform().SetParent(attachedTo.get(), true);
    transform().SetPosition(transform().position() + (attachedTo->position() - floorAnchor->position()));
    hob->cookToolController = this;
    if (foodAttached) hob->StartCooking();
    return true;
  }
  return false;
}

void CookToolController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPoint", snapPoint);
  r.Field("foodAttached", foodAttached);
  r.Field("vitroController", vitroController);
}

}  // namespace casita
