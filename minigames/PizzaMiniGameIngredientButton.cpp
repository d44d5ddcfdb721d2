// An ingredient button's press.
#include "minigames/PizzaMiniGameIngredientButton.h"

#include "minigames/PizzaMiniGameManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PizzaMiniGameIngredientButton);

void PizzaMiniGameIngredientButton::OnPress() {
  // Before the manager's Start has run there is no Instance, and the press does nothing. An id
  // without a picture is turned away by CreateDraggable, not here.
  if (PizzaMiniGameManager* manager = PizzaMiniGameManager::Instance.get()) manager->CreateDraggable(id);
}

void PizzaMiniGameIngredientButton::Reflect(Reflector& r) { r.Field("id", id); }

}  // namespace casita
