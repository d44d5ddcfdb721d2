// The pizza item: taking over the pizza game's pizza, baking it, and its drop into an oven.
#include "household/PizzaController.h"

#include "common/DepthSort.h"
#include "core/DropTargets.h"
#include "core/GameHudController.h"
#include "household/CookingColour.h"
#include "household/OvenController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PizzaController);

namespace {
constexpr const char* kCopyLayer = "Default";

// The maker draws its base on its own object layer (the only one the camera draws while the maker
// covers the screen); the copy is the house's now and is drawn on the pizza item's layer.
void PutPizzaCopyOnLayer(GameObject& go, int layer) {
  go.layer = layer;
  for (Transform* child : go.transform().children()) PutPizzaCopyOnLayer(child->gameObject(), layer);
}
}  // namespace

void PizzaController::Awake() {
  if (creating) return;  // first shown by CreatePizza itself: stay visible
  // No pizza shows until one is made; picture, order and grab offset are ready before that.
  gameObject().SetActive(false);
  BaseStart();
}

// ==== the new pizza =============================================================================

void PizzaController::CreatePizza(GameObject* gameObjectIn, Transform* spawnPos) {
  GameHudController* hud = GameHudController::Instance.get();
  if (!gameObjectIn || !spawnPos || !itemsIngredientes) {
    Log::Write("pizza: no pizza, spawn point or ingredients holder; nothing shown");
    return;
  }
  if (hud && hud->zonaSpawnInGameItems) transform().SetParent(hud->zonaSpawnInGameItems.get(), true);
  transform().SetPosition(spawnPos->position());
  // The old copy goes at the end of the frame; it is moved out of the way at once so that the
  // new copy is the only child from now on.
  for (Transform* old : itemsIngredientes->children()) {
    old->gameObject().SetActive(false);
    old->SetParent(nullptr, true);
    Destroy(&old->gameObject());
  }
  GameObject* copy = world().Instantiate(*gameObjectIn, itemsIngredientes.get());
  PutPizzaCopyOnLayer(*copy, gameObject().layer);
  srNewPizza = copy->GetComponent<SpriteRenderer>();
  if (SpriteRenderer* copySr = srNewPizza.get()) copySr->sortingLayerName = kCopyLayer;
  for (Transform* topping : copy->transform().children())
    if (SpriteRenderer* t = topping->gameObject().GetComponent<SpriteRenderer>()) t->sortingLayerName = kCopyLayer;
  if (Collider2D* c = copy->GetComponent<Collider2D>()) Destroy(c);
  copy->transform().SetLocalPosition({});
  copy->transform().SetLocalScale({1, 1, 1});
  // A pizza taken out of an oven by a new one: the oven no longer holds it.
  if (OvenController* oven = ovenController.get(); oven && oven->foodAttached == this) oven->foodAttached = nullptr;
  ovenController = nullptr;
  for (Collider2D* own : gameObject().GetComponents<Collider2D>()) own->SetEnabled(true);
  StopAllCoroutines();  // a fall of the old pizza ends here
  lastCollidedChar = nullptr;
  attachedTo = nullptr;
  creating = true;
  gameObject().SetActive(true);
  creating = false;
  BaseStart();  // does nothing once it ran; makes sure sr and the grab offset are set
  BaseRelease();
}

Transform* PizzaController::CurrentCopy() const {
  if (SpriteRenderer* copy = srNewPizza.get()) return &copy->transform();
  if (!itemsIngredientes || itemsIngredientes->childCount() == 0) return nullptr;
  return itemsIngredientes->children().front();
}

// ==== baking ====================================================================================

void PizzaController::CookItems() {
  if (!itemsIngredientes) return;
  SpriteRenderer* base = itemsIngredientes->gameObject().GetComponent<SpriteRenderer>();
  if (!base) return;
  base->color = CookColourStep(base->color, currentSpeed, Time::deltaTime);
  Transform* copy = CurrentCopy();
  if (!copy) return;
  for (Transform* topping : copy->children())
    if (SpriteRenderer* t = topping->gameObject().GetComponent<SpriteRenderer>()) t->color = base->color;
}

// ==== handlers ==================================================================================

void PizzaController::Update() {
  BaseUpdate();
  if (!sr) return;
  // In an oven every part takes the oven's order and lies behind its picture, so the shut door
  // covers it; elsewhere the base picture, the copy and its toppings keep above each other.
  OvenController* oven = ovenController.get();
  const bool inOven = oven && oven->sr;
  if (inOven) sr->sortingOrder = oven->sr->sortingOrder;
  const int copyAbove = inOven ? 0 : kCopyOrderAbove;
  const int toppingsAbove = inOven ? 0 : kIngredientsOrderAbove;
  if (itemsIngredientes)
    if (SpriteRenderer* base = itemsIngredientes->gameObject().GetComponent<SpriteRenderer>()) base->sortingOrder = sr->sortingOrder;
  SpriteRenderer* copy = srNewPizza.get();
  if (!copy) return;
  copy->sortingOrder = sr->sortingOrder + copyAbove;
  for (Transform* topping : copy->transform().children())
    if (SpriteRenderer* t = topping->gameObject().GetComponent<SpriteRenderer>())
      t->sortingOrder = sr->sortingOrder + toppingsAbove;
}

void PizzaController::OnPress() {
  if (OvenController* oven = ovenController.get()) oven->foodAttached = nullptr;
  ovenController = nullptr;
  BasePress();
}

void PizzaController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  moving = false;
  if (TryOvens()) return;
  BaseRelease();
}

// An open oven takes the pizza as it takes a food, and bakes it once the door is shut.
bool PizzaController::TryOvens() {
  GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !floorAnchor) return false;
  const auto found = FirstAcceptingTarget<OvenController>(
      hud->zonaStaticItems.get(), [&](OvenController& o) { return o.TryAttachItem(floorAnchor->position(), true); });
  if (!found) return false;
  OvenController* oven = found.target;
  attachedTo = found.attachTo;
  ovenController = oven;
  oven->foodAttached = this;
  const Vec3 snap = oven->snapPoint ? oven->snapPoint->position() : attachedTo->position();
  transform().SetParent(attachedTo.get(), true);
  transform().SetPosition(transform().position() + (snap - floorAnchor->position()));
  if (oven->sr && sr) sr->sortingOrder = oven->sr->sortingOrder;
  const Transform* frame = hud->zonaSpawnInGameItems.get();
  const Vec3 world = transform().position();
  itemSavedData.SaveData(frame ? frame->InverseTransformPoint(world) : world, false, -1);
  return true;
}

void PizzaController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("itemsIngredientes", itemsIngredientes);
  r.Field("srNewPizza", srNewPizza);
  r.Field("ovenController", ovenController);
  r.RunTimeState(currentSpeed, creating);
}

}  // namespace casita
