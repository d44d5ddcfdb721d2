// The pizza maker: a base and a row of ingredient buttons over the room. A press on a button makes
// an ingredient under the finger; let go over the base it stays as a topping, anywhere else it
// vanishes. The finish button hands a copy of the base with its toppings to the house's pizza
// item. Published in `Instance` before its first frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class PizzaController;

class PizzaMiniGameManager : public Behaviour {
  CASITA_COMPONENT(PizzaMiniGameManager)

 public:
  // ---- fitting the board to the screen ----
  // Screens from 19:9 (height / width = 0.47368422) to 4:3 (0.75) scale the board from 1 to 0.63.
  static constexpr float kWideAspect = 0.47368422f;   // height / width of a 19:9 screen
  static constexpr float kAspectSpan = 0.27631578f;   // 0.75 - kWideAspect
  static constexpr float kSmallestScale = 0.63f;      // on a 4:3 screen

  static inline Ref<PizzaMiniGameManager> Instance;

  // ---- scene fields ----
  Ref<Collider2D> pizzaCollider;           // the base; parent of the toppings
  Ref<GameObject> draggableItem;           // ingredient template
  Ref<Transform> pizzaDraggableZone;       // parent of new ingredients; all but its first child
                                           // are removed when the maker opens
  std::vector<std::shared_ptr<Sprite>> imageDraggablelist;  // ingredient pictures by id
  Ref<PizzaController> pizzaZone;          // the house's pizza item
  Ref<Transform> pizzaSpawnZone;           // where the house pizza shows

  // ---- operations ----
  void CreateDraggable(int id);
  // Drops an ingredient: kept as a topping (true) when its position lies on the base,
  // otherwise removed (false).
  bool TryAttachItem(Transform* t);
  void EndAndCreatePizza();
  void LoadMainMenu();

  // The board scale for a screen of `height / width` = r.
  static float BoardScale(float r);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

 private:
  GameObject* Root() const;
};

}  // namespace casita
