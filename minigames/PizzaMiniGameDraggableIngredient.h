// One ingredient of the pizza maker: made under the finger, it follows the pointer while selected
// and is offered to the base when the finger lifts. Once the pizza is finished it draws just
// above its parent (the base it sits on), in the house copy as well.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace casita {

class PizzaMiniGameDraggableIngredient : public Behaviour {
  CASITA_COMPONENT(PizzaMiniGameDraggableIngredient)

 public:
  bool selected = false;       // follows the pointer; dropped when it lifts
  Ref<SpriteRenderer> sr;      // shows the ingredient
  bool pizzaEnded = false;     // the pizza was finished
  Ref<SpriteRenderer> parentSr;

  // A new ingredient: shows `srIn`, is selected and stands under the finger.
  void Initialize(std::shared_ptr<Sprite> srIn);
  // Prepares a topping for the house: draws on "Default" just above its parent from now on.
  void EndPizza();

  void Update() override;
  void OnPress() override;
  void Reflect(Reflector& r) override;

 private:
  void FollowPointer();
};

}  // namespace casita
