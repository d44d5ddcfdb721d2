// The oven's door and its cooking routine.
#include "household/OvenController.h"

#include "household/CookingColour.h"
#include "household/PizzaController.h"
#include "items/ItemController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

// Toggles the door on each press and cooks the item inside while the door is shut. TryAttachItem
// only answers whether an item fits and which parent it gets; the caller then seats the item and
// sets foodAttached, which the door and cooking code read. Shutting the door starts CookFood and
// disables the item's colliders, and opening it undoes both.
CASITA_REGISTER_COMPONENT(OvenController);

Transform* OvenController::TryAttachItem(Vec3 position, bool isPizzaIn) {
  if (!isOpen || !zonaBaldas) return nullptr;
  if (!zonaBaldas->OverlapPoint(position.xy())) return nullptr;
  // Recorded on acceptance, before the caller sets foodAttached; CookFood later picks baking or
  // plain cooking by it, so the caller must pass the right kind.
  isPizza = isPizzaIn;
  return zonaItems.get();
}

// ==== the door ==================================================================================

void OvenController::Start() {
  // The scene's door state decides the first picture, hit area and shelves.
  SetDoor(isOpen ? kOpen : kClosed);
  // An oven that starts shut with an item inside gets no closing press, so cooking and the
  // collider lock begin here.
  if (!isOpen && foodAttached) {
    StartCooking();
    SetItemPickable(false);
  }
}

void OvenController::OnPress() {
  isOpen = !isOpen;
  if (!isOpen) {
    SetDoor(kClosed);
    if (foodAttached) {
      StartCooking();
      SetItemPickable(false);
    }
    return;
  }
  SetDoor(kOpen);
  if (foodAttached) {
    StopAllCoroutines();
    // Clear the handle too, so that the next StartCooking does not try to stop a routine that has
    // already ended.
    cooking = {};
    SetItemPickable(true);
  }
}

void OvenController::SetDoor(int state) {
  if (sr && state < static_cast<int>(sprites.size())) sr->sprite = sprites[state];
  if (col.size() < 2) Log::Write("oven: fewer than two door colliders; the door keeps its hit area");
  // Shut (0) enables col[0] and disables col[1]; open (1) does the reverse.
  for (int i = 0; i < static_cast<int>(col.size()) && i < 2; ++i)
    if (Collider2D* c = col[i].get()) c->SetEnabled(i == state);
  if (zonaBaldas) zonaBaldas->gameObject().SetActive(state == kOpen);
}

void OvenController::SetItemPickable(bool pickable) {
  ItemController* item = foodAttached.get();
  if (!item) return;
  // Every collider: an item may carry a larger hit area beside its outline.
  for (Collider2D* c : item->gameObject().GetComponents<Collider2D>()) c->SetEnabled(pickable);
}

// ==== cooking ===================================================================================

void OvenController::StartCooking() {
  if (cooking) StopCoroutine(cooking);
  cooking = StartCoroutine(CookFood());
}

bool OvenController::isCooking() const { return cooking && world().routines().IsRunning(cooking); }

Routine OvenController::CookFood() {
  pizzaAttached = nullptr;
  // Each cooking run starts with no speed carried over from the previous item or door closing.
  currentSpeed = Vec3{};
  if (isPizza && foodAttached) pizzaAttached = foodAttached->GetComponent<PizzaController>();
  // There is no finished state: the loop ends when foodAttached becomes empty, as when a new pizza
  // is made while the old one is inside, or when the door opens.
  while (ItemController* item = foodAttached.get()) {
    if (isPizza) {
      if (PizzaController* pizza = pizzaAttached.get()) pizza->CookItems();
    } else {
      ApplyCookingStep(item->sr.get(), currentSpeed);
    }
    co_await NextFrame{};
  }
}

void OvenController::Reflect(Reflector& r) {
  r.Field("foodAttached", foodAttached);
  r.Field("sr", sr);
  r.Field("sprites", sprites);
  r.Field("col", col);
  r.Field("zonaBaldas", zonaBaldas);
  r.Field("zonaItems", zonaItems);
  r.Field("snapPoint", snapPoint);
  r.Field("isOpen", isOpen);
  r.Field("isPizza", isPizza);
  r.RunTimeState(currentSpeed, pizzaAttached, cooking);
}

}  // namespace casita
