// A towel: an item that hangs on a rail or hook when let go near one (nothing is recorded then),
// and otherwise drops like any other item.
#pragma once

#include "items/ItemController.h"

namespace casita {

class TowelController : public ItemController {
  CASITA_COMPONENT(TowelController)

 public:
  void Awake() override { itemController = this; }
  void OnPress() override { Base().BasePress(); }
  void OnDrag() override { Base().BaseDrag(); }
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  bool TryHang();
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
};

}  // namespace casita
