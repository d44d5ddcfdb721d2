// The pizza maker: opening (clearing the last toppings, fitting the board to the screen), making
// and dropping ingredients, and handing the finished pizza to the house.
#include "minigames/PizzaMiniGameManager.h"

#include <algorithm>

#include "common/NumberText.h"
#include "household/PizzaController.h"
#include "minigames/PizzaMiniGameDraggableIngredient.h"
#include "platform/render/Camera.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PizzaMiniGameManager);

// ==== opening ===================================================================================

float PizzaMiniGameManager::BoardScale(float r) {
  // The clamp holds the scale at 1 for ratios below the wide end and at 0.63 above the other. A
  // 16:9 screen has r = 0.5625, so t is about 0.321 and the scale 1 - 0.37 * 0.321, about 0.88.
  const float t = std::clamp((r - kWideAspect) / kAspectSpan, 0.0f, 1.0f);
  return 1.0f + (kSmallestScale - 1.0f) * t;
}

void PizzaMiniGameManager::Start() { Instance = this; }

void PizzaMiniGameManager::OnEnable() {
  if (pizzaDraggableZone) {
    const auto& children = pizzaDraggableZone->children();
    // Counting starts at 1 so that the zone's first child survives every opening.
    for (std::size_t i = 1; i < children.size(); ++i) Destroy(&children[i]->gameObject());
  }
  // The casts keep the division from being done in whole numbers. A width of zero gives a ratio of
  // 1, which BoardScale clamps to the smallest scale.
  const float r = Screen::width > 0 ? static_cast<float>(Screen::height) / static_cast<float>(Screen::width) : 1.0f;
  const float s = BoardScale(r);
  transform().SetLocalScale({s, s, 1});
  Log::Write("a " + FormatFloatG7(s));
}

void PizzaMiniGameManager::OnDestroy() {
  // The test keeps a copy that was never published, or was replaced, from clearing another
  // manager's entry.
  if (Instance.get() == this) Instance = nullptr;
}

// The maker is shown and hidden through its parent object. Without a parent this is null, and the
// callers then leave everything active.
GameObject* PizzaMiniGameManager::Root() const {
  Transform* parent = transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// ==== ingredients ===============================================================================

void PizzaMiniGameManager::CreateDraggable(int id) {
  if (!draggableItem || !pizzaDraggableZone) {
    Log::Write("pizza: no ingredient template or zone, nothing made");
    return;
  }
  // The id comes from the scene and is used as an index below, so both ends are tested before
  // anything is instantiated; a refused id leaves no stray copy in the zone.
  if (id < 0 || id >= static_cast<int>(imageDraggablelist.size())) {
    Log::Write("pizza: ingredient " + std::to_string(id) + " has no picture, nothing made");
    return;
  }
  GameObject* copy = Instantiate(*draggableItem, pizzaDraggableZone.get());
  auto* ingredient = copy ? copy->GetComponent<PizzaMiniGameDraggableIngredient>() : nullptr;
  if (!ingredient) {
    Log::Write("pizza: the ingredient template has no PizzaMiniGameDraggableIngredient");
    if (copy) Destroy(copy);
    return;
  }
  ingredient->Initialize(imageDraggablelist[id]);
}

// The result feeds the ingredient's `selected` flag: true ends the dragging. The test takes the
// ingredient's position as a single point, so a picture that merely overlaps the base with its
// edge is not kept.
bool PizzaMiniGameManager::TryAttachItem(Transform* t) {
  if (!t) return false;
  const Vec3 p = t->position();
  if (pizzaCollider && pizzaCollider->OverlapPoint({p.x, p.y})) {
    // Becoming a child of the base is what makes this a topping: EndAndCreatePizza finds toppings
    // by walking the base's children.
    t->SetParent(&pizzaCollider->transform(), true);
    return true;
  }
  Destroy(&t->gameObject());
  return false;
}

// ==== finishing and leaving =====================================================================

void PizzaMiniGameManager::EndAndCreatePizza() {
  if (!pizzaCollider) {
    Log::Write("pizza: no base, nothing handed over");
    return;
  }
  GameObject& base = pizzaCollider->gameObject();
  // The loop runs over its own copy of the child list, so a change to the hierarchy on the way
  // cannot invalidate it.
  for (Transform* child : std::vector<Transform*>(base.transform().children())) {
    GameObject& topping = child->gameObject();
    if (auto* col = topping.GetComponent<Collider2D>()) Destroy(col);
    // EndPizza looks up the sprite renderer of the topping's parent, so it has to run while the
    // topping hangs under the base, and before the base is handed to the house.
    if (auto* ingredient = topping.GetComponent<PizzaMiniGameDraggableIngredient>()) ingredient->EndPizza();
  }
  if (PizzaController* house = pizzaZone.get()) house->CreatePizza(&base, pizzaSpawnZone.get());
  else Log::Write("pizza: no pizza item in the house, the pizza stays in the maker");
  if (GameObject* root = Root()) root->SetActive(false);
}

void PizzaMiniGameManager::LoadMainMenu() {
  if (GameObject* root = Root()) root->SetActive(false);
}

void PizzaMiniGameManager::Reflect(Reflector& r) {
  r.Field("pizzaCollider", pizzaCollider);
  r.Field("draggableItem", draggableItem);
  r.Field("pizzaDraggableZone", pizzaDraggableZone);
  r.Field("imageDraggablelist", imageDraggablelist);
  r.Field("pizzaZone", pizzaZone);
  r.Field("pizzaSpawnZone", pizzaSpawnZone);
  r.Method("EndAndCreatePizza", &PizzaMiniGameManager::EndAndCreatePizza);
  r.Method("LoadMainMenu", &PizzaMiniGameManager::LoadMainMenu);
  r.Method("CreateDraggable", &PizzaMiniGameManager::CreateDraggable);
}

}  // namespace casita
