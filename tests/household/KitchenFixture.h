// Fixture for the kitchen's tests: a house with one active kitchen room (its zones, including
// the fixed appliances' zone), and helpers that build foods, dishes, containers, pans, a cooker,
// an oven, a hob and the pizza item, and that drop an item with its floor anchor on a point.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "household/CookToolController.h"
#include "household/CookerController.h"
#include "household/CookingColour.h"
#include "household/DishController.h"
#include "household/FoodContainer.h"
#include "household/FoodController.h"
#include "household/OvenController.h"
#include "household/PizzaController.h"
#include "household/VitroController.h"
#include "items/HouseFixture.h"
#include "platform/particles/ParticleSystem.h"

namespace casita::test {

// What a channel reads after `seconds` on the heat, starting at rest from `from`: the exact
// critically damped spring that the per-frame step approximates.
inline float CookedChannel(float from, float seconds) {
  const float w = 2.0f / kCookSmoothTimeSeconds;
  return kCookedGrey + (from - kCookedGrey) * (1.0f + w * seconds) * std::exp(-w * seconds);
}

class KitchenWorld : public HouseWorld {
 protected:
  KitchenWorld() {
    sizzle = MakeClip("sizzle", 0.5f);
    clips->parrillaClip = sizzle;
    kitchen = MakeRoom("Kitchen");
    statics = &Make("StaticItems", {}, &kitchen.object->transform())->transform();
    kitchen.controller->zonaStaticItems = statics;
    kitchen.object->SetActive(true);
  }

  // A kitchen item of kind T (an ItemController) whose floor anchor sits 0.5 below its origin,
  // with a box collider of `colliderSize` around the origin. Built inactive, then activated.
  template <class T, class F>
  T* MakeKitchenItem(const std::string& name, Vec3 position, Transform* parent, F&& init, Vec2 colliderSize = {1, 1},
                     bool dontFall = true) {
    GameObject* go = Make(name, {}, parent ? parent : kitchen.items);
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>()->size = colliderSize;
    GameObject* foot = Make("Floor", position - Vec3{0, kFoot, 0}, &go->transform());
    GameObject* grab = Make("Grab", position + Vec3{0, 0.2f, 0}, &go->transform());
    T* item = go->AddComponent<T>();
    item->floorAnchor = &foot->transform();
    item->grabAnchor = &grab->transform();
    item->dontFallOnStart = dontFall;
    item->itemSavedData.itemId = nextItemId++;
    init(*item, *go);
    go->SetActive(true);
    return item;
  }

  FoodController* MakeFood(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    return MakeKitchenItem<FoodController>(name, position, parent, [](FoodController&, GameObject&) {},
                                           {0.6f, 0.6f});
  }

  // A dish whose snap point is its origin; its collider is `colliderSize` around it.
  DishController* MakeDish(const std::string& name, Vec3 position, Transform* parent = nullptr,
                           Vec2 colliderSize = {1, 1}) {
    return MakeKitchenItem<DishController>(name, position, parent, [this, position](DishController& d, GameObject& go) {
      d.snapPoint = &Make("Snap", position, &go.transform())->transform();
    }, colliderSize);
  }

  // A container with slots at `slots` (world positions, in this order).
  FoodContainer* MakeContainer(const std::string& name, Vec3 position, std::vector<Vec3> slots,
                               Transform* parent = nullptr, Vec2 colliderSize = {1.2f, 0.6f}) {
    return MakeKitchenItem<FoodContainer>(name, position, parent, [&](FoodContainer& c, GameObject& go) {
      GameObject* list = Make("Slots", position, &go.transform());
      for (std::size_t i = 0; i < slots.size(); ++i) Make("Slot" + std::to_string(i), slots[i], &list->transform());
      c.snapPointsList = &list->transform();
    }, colliderSize);
  }

  CookToolController* MakePan(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    return MakeKitchenItem<CookToolController>(name, position, parent, [this, position](CookToolController& p, GameObject& go) {
      p.snapPoint = &Make("Snap", position, &go.transform())->transform();
    }, {0.8f, 0.4f});
  }

  // A fixed appliance under the kitchen's statics zone with its picture and a box collider.
  GameObject* MakeStatic(const std::string& name, Vec3 position, Vec2 colliderSize, int order) {
    GameObject* go = Make(name, position, statics);
    go->SetActive(false);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite();
    r->sortingOrder = order;
    go->AddComponent<BoxCollider2D>()->size = colliderSize;
    return go;
  }

  CookerController* MakeCooker(Vec3 position) {
    GameObject* go = MakeStatic("Cooker", position, {1, 1}, 30);
    GameObject* heat = Make("Heat", position + Vec3{0, 0.3f, 0}, &go->transform());
    auto* ps = heat->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    heat->SetActive(false);
    auto* c = go->AddComponent<CookerController>();
    c->snapPoint = &Make("Snap", position, &go->transform())->transform();
    c->particle = ps;
    c->spRenderer = go->GetComponent<SpriteRenderer>();
    go->SetActive(true);
    return c;
  }

  // An oven: closed collider over the whole oven, open collider over the door below it, the
  // shelves area a 1.6 x 0.8 box at `position` with the snap point 0.6 to its left.
  OvenController* MakeOven(Vec3 position, bool open) {
    GameObject* go = MakeStatic("Oven", position, {2, 2}, 25);
    auto* openCol = go->AddComponent<BoxCollider2D>();
    openCol->size = {2, 0.6f};
    openCol->offset = {0, -1.3f};
    GameObject* baldas = Make("Baldas", position, &go->transform());
    baldas->layer = 2;  // the shelves area never takes the pointer
    baldas->AddComponent<BoxCollider2D>()->size = {1.6f, 0.8f};
    auto* oven = go->AddComponent<OvenController>();
    oven->sr = go->GetComponent<SpriteRenderer>();
    closedSprite = MakeSprite();
    openSprite = MakeSprite();
    oven->sprites = {closedSprite, openSprite};
    oven->col = {go->GetComponent<BoxCollider2D>(), openCol};
    oven->zonaBaldas = baldas->GetComponent<BoxCollider2D>();
    oven->zonaItems = &Make("Items", position, &go->transform())->transform();
    oven->snapPoint = &Make("Snap", position - Vec3{0.6f, 0, 0}, &go->transform())->transform();
    oven->isOpen = open;
    go->SetActive(true);
    return oven;
  }

  VitroController* MakeHob(Vec3 position) {
    GameObject* go = MakeStatic("Hob", position, {1.6f, 0.6f}, 10);
    auto* hob = go->AddComponent<VitroController>();
    hob->snapPoint = &Make("Snap", position, &go->transform())->transform();
    go->SetActive(true);
    return hob;
  }

  // Press on `item` (the handler, not a hit test), put its floor anchor on `anchor`, let go.
  void Drop(ItemController* item, Vec3 anchor) {
    item->OnPress();
    item->transform().SetPosition(item->transform().position() + (anchor - item->floorAnchor->position()));
    item->OnRelease();
  }
  Vec3 Anchor(const ItemController* item) const { return item->floorAnchor->position(); }

  static constexpr float kFoot = 0.5f;  // floor anchor below each kitchen item's origin
  Room kitchen;
  Transform* statics = nullptr;
  std::shared_ptr<AudioClip> sizzle;
  std::shared_ptr<Sprite> closedSprite, openSprite;
};

}  // namespace casita::test
