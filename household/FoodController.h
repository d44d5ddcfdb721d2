// A food: an item that, let go, first looks for a kitchen target that takes it (a dish, a pan,
// a container, a cooker, an open oven, a pan on a hob, then the same kinds stored in drawers
// and shelves) and only then falls back to the ordinary drop. A seated food is the target's
// child and at most one target reference is set: the one that took it.
#pragma once

#include "items/ItemController.h"

namespace casita {

class CookToolController;
class CookerController;
class DishController;
class FoodContainer;
class ItemHolderController;
class OvenController;

class FoodController : public ItemController {
  CASITA_COMPONENT(FoodController)

 public:
  Ref<DishController> dishController;
  Ref<CookerController> cookerController;
  Ref<OvenController> ovenController;
  Ref<CookToolController> cookToolController;
  Ref<FoodContainer> foodContainer;

  void Start() override;
  void Update() override;
  void OnPress() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

  // True when no target reference is set.
  bool isFree() const;

 private:
  // One step of the drop order each; true when that kind of target took the food.
  bool TryDishes(Transform* zone, const ItemHolderController* holder);
  bool TryPans(Transform* zone, const ItemHolderController* holder);
  bool TryContainers(Transform* zone, const ItemHolderController* holder);
  bool TryCookers();
  bool TryOvens();
  bool TryHobs();
  bool TryStoredInHolders();

  bool TryStored(Transform* stored, const ItemHolderController* holder);
  Transform* DishTest(DishController& dish, const ItemHolderController* holder);

  // Makes `parent` the food's parent and puts its floor anchor on `snap`, then writes the record.
  void Seat(Transform* parent, Vec3 snap, const ItemHolderController* holder);
  void SaveSeatedRecord(const ItemHolderController* holder);
};

}  // namespace casita
