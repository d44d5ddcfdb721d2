// The food's drop resolution, its press (which ends any cooking of it) and its drawing order on
// the target it rests on.
#include "household/FoodController.h"

#include "core/DepthSort.h"
#include "core/GameHudController.h"
#include "household/CookToolController.h"
#include "household/CookerController.h"
#include "household/DishController.h"
#include "household/FoodContainer.h"
#include "household/OvenController.h"
#include "household/VitroController.h"
#include "items/ItemHolderController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(FoodController);

namespace {

constexpr const char* kStoredDishLine = "entra en 2";  // a stored dish is being tried

GameHudController* Hud() { return GameHudController::Instance.get(); }

// The children of `zone` in child order (a copy: seating a food may re-parent it into the zone).
std::vector<Transform*> Children(const Transform* zone) {
  return zone ? zone->children() : std::vector<Transform*>{};
}

}  // namespace

// ==== first frame and each frame ================================================================

void FoodController::Start() {
  // A food the scene puts on a dish, in a pan or on an appliance settles there through its own
  // drop order, once: the base settle alone would start a fall that the seating then fights.
  const bool settle = !dontFallOnStart;
  dontFallOnStart = true;
  BaseStart();
  dontFallOnStart = !settle;
  if (settle && gameObject().activeInHierarchy()) OnRelease();
}

void FoodController::Update() {
  BaseUpdate();
  if (!sr) return;
  if (DishController* dish = dishController.get()) {
    if (dish->sr) sr->sortingOrder = dish->sr->sortingOrder + 1;
  } else if (CookerController* cooker = cookerController.get()) {
    if (cooker->spRenderer) sr->sortingOrder = cooker->spRenderer->sortingOrder;
  } else if (OvenController* oven = ovenController.get()) {
    if (oven->sr) sr->sortingOrder = oven->sr->sortingOrder;
  } else if (CookToolController* pan = cookToolController.get()) {
    if (pan->sr) sr->sortingOrder = pan->sr->sortingOrder + 1;
  } else if (FoodContainer* box = foodContainer.get()) {
    if (box->sr) sr->sortingOrder = box->sr->sortingOrder;
  }
}

bool FoodController::isFree() const {
  return !dishController && !cookerController && !ovenController && !cookToolController && !foodContainer;
}

// ==== press =====================================================================================

void FoodController::OnPress() {
  // Clearing the appliance's food is what ends its cooking at the routine's next step.
  if (CookerController* cooker = cookerController.get()) cooker->foodAttached = nullptr;
  cookerController = nullptr;
  dishController = nullptr;
  if (OvenController* oven = ovenController.get()) oven->foodAttached = nullptr;
  ovenController = nullptr;
  if (CookToolController* pan = cookToolController.get()) pan->foodAttached = nullptr;
  cookToolController = nullptr;
  foodContainer = nullptr;
  BasePress();
}

// ==== release: the drop order ===================================================================

void FoodController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  moving = false;
  attachedTo = nullptr;
  GameHudController* hud = Hud();
  Transform* loose = hud ? hud->zonaSpawnInGameItems.get() : nullptr;
  if (floorAnchor) {
    if (TryDishes(loose, nullptr) || TryPans(loose, nullptr) || TryContainers(loose, nullptr) || TryCookers() ||
        TryOvens() || TryHobs() || TryStoredInHolders())
      return;
  }
  // Every refusal left its reference empty; the ordinary drop decides.
  attachedTo = nullptr;
  BaseRelease();
}

bool FoodController::TryDishes(Transform* zone, const ItemHolderController* holder) {
  for (Transform* child : Children(zone))
    if (child != &transform() && TryDish(child, holder)) return true;
  return false;
}

bool FoodController::TryPans(Transform* zone, const ItemHolderController* holder) {
  for (Transform* child : Children(zone))
    if (child != &transform() && TryPan(child, holder)) return true;
  return false;
}

bool FoodController::TryContainers(Transform* zone, const ItemHolderController* holder) {
  for (Transform* child : Children(zone))
    if (child != &transform() && TryContainer(child, holder)) return true;
  return false;
}

bool FoodController::TryDish(Transform* candidate, const ItemHolderController* holder) {
  DishController* dish = candidate->gameObject().GetComponent<DishController>();
  if (!dish) return false;
  if (holder) Log::Write(kStoredDishLine);
  attachedTo = dish->TryAttachItem(floorAnchor->position());
  if (!attachedTo) return false;
  dishController = dish;
  Seat(attachedTo.get(), dish->snapPoint ? dish->snapPoint->position() : attachedTo->position(), holder);
  return true;
}

bool FoodController::TryPan(Transform* candidate, const ItemHolderController* holder) {
  CookToolController* pan = candidate->gameObject().GetComponent<CookToolController>();
  if (!pan) return false;
  attachedTo = pan->TryAttachItem(floorAnchor->position(), this);
  if (!attachedTo) return false;
  cookToolController = pan;
  Seat(attachedTo.get(), attachedTo->position(), holder);
  return true;
}

bool FoodController::TryContainer(Transform* candidate, const ItemHolderController* holder) {
  FoodContainer* box = candidate->gameObject().GetComponent<FoodContainer>();
  if (!box) return false;
  attachedTo = box->TryAttachItem(floorAnchor->position(), this);
  if (!attachedTo) return false;
  foodContainer = box;
  Seat(attachedTo.get(), attachedTo->position(), holder);
  return true;
}

bool FoodController::TryCookers() {
  GameHudController* hud = Hud();
  for (Transform* child : Children(hud ? hud->zonaStaticItems.get() : nullptr)) {
    CookerController* cooker = child->gameObject().GetComponent<CookerController>();
    if (!cooker) continue;
    attachedTo = cooker->TryAttachItem(floorAnchor->position());
    if (!attachedTo) continue;
    cookerController = cooker;
    Seat(attachedTo.get(), attachedTo->position(), nullptr);
    cooker->foodAttached = this;
    cooker->StartCooking();
    return true;
  }
  return false;
}

bool FoodController::TryOvens() {
  GameHudController* hud = Hud();
  for (Transform* child : Children(hud ? hud->zonaStaticItems.get() : nullptr)) {
    OvenController* oven = child->gameObject().GetComponent<OvenController>();
    if (!oven) continue;
    attachedTo = oven->TryAttachItem(floorAnchor->position(), false);
    if (!attachedTo) continue;
    ovenController = oven;
    oven->foodAttached = this;
    // Nothing cooks yet: the oven cooks once its door is shut.
    Seat(attachedTo.get(), oven->snapPoint ? oven->snapPoint->position() : attachedTo->position(), nullptr);
    return true;
  }
  return false;
}

bool FoodController::TryHobs() {
  GameHudController* hud = Hud();
  for (Transform* child : Children(hud ? hud->zonaStaticItems.get() : nullptr)) {
    VitroController* hob = child->gameObject().GetComponent<VitroController>();
    if (!hob) continue;
    CookToolController* pan = hob->cookToolController.get();
    if (!pan) continue;
    // The pan starts the hob's cooking when it takes the food; starting it again here would
    // sizzle twice for one drop.
    attachedTo = pan->TryAttachItem(floorAnchor->position(), this);
    if (!attachedTo) continue;
    cookToolController = pan;
    Seat(attachedTo.get(), attachedTo->position(), nullptr);
    return true;
  }
  return false;
}

bool FoodController::TryStoredInHolders() {
  GameHudController* hud = Hud();
  for (Transform* child : Children(hud ? hud->zonaItemHolder.get() : nullptr)) {
    const ItemHolderController* holder = child->gameObject().GetComponent<ItemHolderController>();
    if (!holder) continue;
    // Open or closed: a food seated in a closed holder is hidden with its content.
    for (Transform* stored : Children(holder->zonaItems.get())) {
      if (stored == &transform()) continue;
      if (TryDish(stored, holder) || TryPan(stored, holder) || TryContainer(stored, holder)) return true;
    }
  }
  return false;
}

// ==== seating and the record ====================================================================

void FoodController::Seat(Transform* parent, Vec3 snap, const ItemHolderController* holder) {
  transform().SetParent(parent, true);
  transform().SetPosition(transform().position() + (snap - floorAnchor->position()));
  SaveSeatedRecord(holder);
}

// The record's place is read back under the room's items zone or a holder's item zone, never
// under a dish or an appliance, so it is written in that frame: the food then comes back where
// the child left it, inside the holder when the target is stored in one.
void FoodController::SaveSeatedRecord(const ItemHolderController* holder) {
  GameHudController* hud = Hud();
  const Transform* frame = holder ? holder->zonaItems.get() : (hud ? hud->zonaSpawnInGameItems.get() : nullptr);
  const Vec3 world = transform().position();
  const Vec3 local = frame ? frame->InverseTransformPoint(world) : world;
  itemSavedData.SaveData(local, holder != nullptr, holder ? holder->itemHolderId : -1);
}

void FoodController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("dishController", dishController);
  r.Field("cookerController", cookerController);
  r.Field("ovenController", ovenController);
  r.Field("cookToolController", cookToolController);
  r.Field("foodContainer", foodContainer);
}

}  // namespace casita
