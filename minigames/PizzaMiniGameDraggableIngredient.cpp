// An ingredient: following the finger, the drop when it lifts, a second press that picks a
// topping up again, and drawing above the base once the pizza is finished.
#include "minigames/PizzaMiniGameDraggableIngredient.h"

#include "minigames/PizzaMiniGameManager.h"
#include "minigames/PointerWorld.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PizzaMiniGameDraggableIngredient);

void PizzaMiniGameDraggableIngredient::Initialize(std::shared_ptr<Sprite> srIn) {
  if (sr) sr->sprite = std::move(srIn);
  selected = true;
  FollowPointer();
}

void PizzaMiniGameDraggableIngredient::FollowPointer() { transform().SetPosition(PointerWorldPosition()); }

void PizzaMiniGameDraggableIngredient::OnPress() { selected = true; }

void PizzaMiniGameDraggableIngredient::Update() {
  if (selected) {
    if (Input::pointerHeld()) FollowPointer();
    if (Input::pointerUp()) {
      PizzaMiniGameManager* manager = PizzaMiniGameManager::Instance.get();
      // Without a maker there is nowhere to drop: the ingredient stays where it was let go.
      selected = manager ? !manager->TryAttachItem(&transform()) : false;
    }
  }
  if (pizzaEnded && sr && parentSr) sr->sortingOrder = parentSr->sortingOrder + 1;
}

void PizzaMiniGameDraggableIngredient::EndPizza() {
  pizzaEnded = true;
  Transform* parent = transform().parent();
  parentSr = parent ? parent->gameObject().GetComponent<SpriteRenderer>() : nullptr;
  if (sr) sr->sortingLayerName = "Default";
}

void PizzaMiniGameDraggableIngredient::Reflect(Reflector& r) {
  r.Field("selected", selected);
  r.Field("sr", sr);
  r.Field("pizzaEnded", pizzaEnded);
  r.Field("parentSr", parentSr);
}

}  // namespace casita
