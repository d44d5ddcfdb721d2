// The pan: its food, and its release onto a hob before the ordinary drop.
#include "household/CookToolController.h"

#include "common/DepthSort.h"
#include "core/GameHudController.h"
#include "core/DropTargets.h"
#include "household/CookingColour.h"
#include "household/FoodController.h"
#include "household/VitroController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// The pan is one side of a two-way link with a hob: a release sets vitroController here and
// cookToolController on the hob, and a press clears both. Cooking needs a linked hob and a food,
// and whichever arrives second starts it, through TryAttachItem or TryHobs. The food is the one
// that clears foodAttached, on its own press.
CASITA_REGISTER_COMPONENT(CookToolController);

Transform* CookToolController::TryAttachItem(Vec3 position, FoodController* foodController) {
  if (!SnapTestAccepts(snapPoint.get(), gameObject(), position)) return nullptr;
  foodAttached = foodController;
  if (VitroController* hob = vitroController.get()) hob->StartCooking();
  return snapPoint.get();
}

void CookToolController::Start() {
  // A pan the scene puts on a hob settles onto it, as if let go there.
  const bool settle = !dontFallOnStart;
  dontFallOnStart = true;
  BaseStart();
  // Puts the flag back as it was: false gives settle true and ends false again, true gives settle
  // false and stays true.
  dontFallOnStart = !settle;
  if (settle && gameObject().activeInHierarchy()) OnRelease();
}

void CookToolController::OnPress() {
  // The hob's side must go first, while vitroController still leads to it. Foods dropped on a hob
  // look for their pan through that reference.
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
  if (!hud || !floorAnchor) return false;
  const auto hob = FirstAcceptingTarget<VitroController>(hud->zonaStaticItems.get(), [&](VitroController& h) {
    DepthSort(sr.get(), floorAnchor.get());
    return h.TryAttachItem(floorAnchor->position());
  });
  attachedTo = hob.attachTo;
  if (!hob) return false;
  vitroController = hob.target;
  transform().SetParent(hob.attachTo, true);
  // Shifts by the gap from floorAnchor to the hob's point: anchor at x 4.5 and point at 5 move the
  // pan by 0.5.
  transform().SetPosition(transform().position() + (hob.attachTo->position() - floorAnchor->position()));
  hob.target->cookToolController = this;
  if (foodAttached) hob.target->StartCooking();
  return true;
}

void CookToolController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPoint", snapPoint);
  r.Field("foodAttached", foodAttached);
  r.Field("vitroController", vitroController);
}

}  // namespace casita
