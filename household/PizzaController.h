// The house's one pizza item: hidden until the pizza game hands over its first pizza, then an
// ordinary item carrying a copy of it. Let go inside an open oven it goes in like a food and
// bakes while the door is shut (base and toppings darken toward grey).
//
//   pizzaItem->CreatePizza(finishedPizza, spawnPoint);  // copies it; the caller keeps its own
#pragma once

#include "items/ItemController.h"

namespace casita {

class OvenController;

class PizzaController : public ItemController {
  CASITA_COMPONENT(PizzaController)

 public:
  static constexpr int kCopyOrderAbove = 1;         // the copy, above the pizza's base
  static constexpr int kIngredientsOrderAbove = 2;  // its toppings, above the copy

  Ref<Transform> itemsIngredientes;  // carries the base picture; its child is the current copy
  Ref<SpriteRenderer> srNewPizza;    // the copy's picture
  Ref<OvenController> ovenController;  // the oven the pizza is in

  // Shows a copy of `gameObjectIn` (base with its toppings as children) at `spawnPos` in the
  // current room, replacing any earlier pizza, and lets it settle (a hand, a shelf or a fall).
  void CreatePizza(GameObject* gameObjectIn, Transform* spawnPos);
  // One baking step: base picture and toppings of the copy darken by one colour step.
  void CookItems();

  void Awake() override;
  void Update() override;
  void OnPress() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  Transform* CurrentCopy() const;
  bool TryOvens();

  Vec3 currentSpeed{};
  bool creating = false;
};

}  // namespace casita
