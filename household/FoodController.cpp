// The food's drop resolution, its press (which ends any cooking of it) and its drawing order on
// the target it rests on.
#include "household/FoodController.h"

#include "common/DepthSort.h"
#include "core/DropTargets.h"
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

// The room's loose dishes, pans and containers, and the same kinds stored in a holder (then
// `holder` names it: the record says so).
bool FoodController::TryDishes(Transform* zone, const ItemHolderController* holder) {
  const auto dish = FirstAcceptingTarget<DishController>(zone, [&](DishController& d) { return DishTest(d, holder); });
  if (!dish) return false;
  dishController = dish.target;
  Seat(dish.attachTo, dish.target->snapPoint ? dish.target->snapPoint->position() : dish.attachTo->position(), holder);
  return true;
}

bool FoodController::TryPans(Transform* zone, const ItemHolderController* holder) {
  const auto pan = FirstAcceptingTarget<CookToolController>(
      zone, [&](CookToolController& p) { return p.TryAttachItem(floorAnchor->position(), this); });
  if (!pan) return false;
  cookToolController = pan.target;
  Seat(pan.attachTo, pan.attachTo->position(), holder);
  return true;
}

bool FoodController::TryContainers(Transform* zone, const ItemHolderController* holder) {
  const auto box = FirstAcceptingTarget<FoodContainer>(
      zone, [&](FoodContainer& c) { return c.TryAttachItem(floorAnchor->position(), this); });
  if (!box) return false;
  foodContainer = box.target;
  Seat(box.attachTo, box.attachTo->position(), holder);
  return true;
}

Transform* FoodController::DishTest(DishController& dish, const ItemHolderController* holder) {
  if (holder) Log::Write(kStoredDishLine);
  return dish.TryAttachItem(floorAnchor->position());
}

bool FoodController::TryCookers() {
  GameHudController* hud = Hud();
  const auto cooker = FirstAcceptingTarget<CookerController>(
      hud ? hud->zonaStaticItems.get() : nullptr,
      [&](CookerController& c) { return c.TryAttachItem(floorAnchor->position()); });
  if (!cooker) return false;
  cookerController = cooker.target;
  Seat(cooker.attachTo, cooker.attachTo->position(), nullptr);
  cooker.target->foodAttached = this;
  cooker.target->StartCooking();
  return true;
}

bool FoodController::TryOvens() {
  GameHudController* hud = Hud();
  const auto oven = FirstAcceptingTarget<OvenController>(
      hud ? hud->zonaStaticItems.get() : nullptr,
      [&](OvenController& o) { return o.TryAttachItem(floorAnchor->position(), false); });
  if (!oven) return false;
  ovenController = oven.target;
  oven.target->foodAttached = this;
  // Nothing cooks yet: the oven cooks once its door is shut.
  const Transform* snap = oven.target->snapPoint.get();
  Seat(oven.attachTo, snap ? snap->position() : oven.attachTo->position(), nullptr);
  return true;
}

bool FoodController::TryHobs() {
  GameHudController* hud = Hud();
  // The pan starts the hob's cooking when it takes the food; starting it again here would
  // sizzle twice for one drop.
  const auto hob = FirstAcceptingTarget<VitroController>(
      hud ? hud->zonaStaticItems.get() : nullptr, [&](VitroController& h) -> Transform* {
        CookToolController* pan = h.cookToolController.get();
        return pan ? pan->TryAttachItem(floorAnchor->position(), this) : nullptr;
      });
  if (!hob) return false;
  cookToolController = hob.target->cookToolController;
  Seat(hob.attachTo, hob.attachTo->position(), nullptr);
  return true;
}

bool FoodController::TryStoredInHolders() {
  GameHudController* hud = Hud();
  for (Transform* child : Children(hud ? hud->zonaItemHolder.get() : nullptr)) {
    const ItemHolderController* holder = child->gameObject().GetComponent<ItemHolderController>();
    if (!holder) continue;
    // Open or closed: a food seated in a closed holder is hidden with its content. Each stored
    // thing is tried as a dish, then a pan, then a container, before the next one.
    for (Transform* stored : Children(holder->zonaItems.get())) {
      if (stored == &transform()) continue;
      if (TryStored(stored, holder)) return true;
    }
  }
  return false;
}

bool FoodController::TryStored(Transform* stored, const ItemHolderController* holder) {
  GameObject& go = stored->gameObject();
  const Vec3 p = floorAnchor->position();
  if (DishController* dish = go.GetComponent<DishController>()) {
    if (Transform* at = DishTest(*dish, holder)) {
      dishController = dish;
      Seat(at, dish->snapPoint ? dish->snapPoint->position() : at->position(), holder);
      return true;
    }
  }
  if (CookToolController* pan = go.GetComponent<CookToolController>()) {
    if (Transform* at = pan->TryAttachItem(p, this)) {
      cookToolController = pan;
      Seat(at, at->position(), holder);
      return true;
    }
  }
  if (FoodContainer* box = go.GetComponent<FoodContainer>()) {
    if (Transform* at = box->TryAttachItem(p, this)) {
      foodContainer = box;
      Seat(at, at->position(), holder);
      return true;
    }
  }
  return false;
}

// ==== seating and the record ====================================================================

void FoodController::Seat(Transform* parent, Vec3 snap, const ItemHolderController* holder) {
  attachedTo = parent;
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
