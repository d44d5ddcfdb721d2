// The oven: a fixed appliance with a door that each press opens or closes. An open oven takes
// an item let go inside its shelves area; with the door shut the item inside cooks (a pizza
// bakes) and cannot be taken out (none of its colliders answers); opening the door stops the
// cooking.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class ItemController;
class PizzaController;

class OvenController : public Behaviour {
  CASITA_COMPONENT(OvenController)

 public:
  static constexpr int kClosed = 0;  // index into sprites and col
  static constexpr int kOpen = 1;

  Ref<ItemController> foodAttached;  // the item inside
  Ref<SpriteRenderer> sr;            // the oven's picture; an item inside takes its order
  std::vector<std::shared_ptr<Sprite>> sprites;  // [closed, open]
  std::vector<Ref<Collider2D>> col;               // [enabled while closed, enabled while open]
  Ref<Collider2D> zonaBaldas;        // the shelves area; its object is active while open
  Ref<Transform> zonaItems;          // parent of the items inside
  Ref<Transform> snapPoint;          // where an item's floor anchor goes
  bool isOpen = false;
  bool isPizza = false;              // the last item taken in is a pizza

  // `zonaItems` when the oven is open and the shelves area contains (x, y) of `position`.
  Transform* TryAttachItem(Vec3 position, bool isPizzaIn);
  Routine CookFood();
  void StartCooking();
  bool isCooking() const;

  void Start() override;
  void OnPress() override;
  void Reflect(Reflector& r) override;

 private:
  void SetDoor(int state);
  void SetItemPickable(bool pickable);

  Vec3 currentSpeed{};
  Ref<PizzaController> pizzaAttached;
  RoutineHandle cooking;
};

}  // namespace casita
