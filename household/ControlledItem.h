// The remote-controlled toy: an item that, once put down, shows the arrow panel that drives it.
// Its "active" animation parameter is on while it has been driven and until the panel closes.
#pragma once

#include "items/ItemController.h"
#include "platform/anim/Animator.h"

namespace casita {

class ControlledItem : public ItemController {
  CASITA_COMPONENT(ControlledItem)

 public:
  Ref<Animator> animator;  // bool "active": the toy is moving

  void Awake() override { itemController = this; }
  void OnPress() override { Base().BasePress(); }
  void OnDrag() override { Base().BaseDrag(); }
  void OnRelease() override;  // shows the panel, then the base drop

  void Reflect(Reflector& r) override;

 private:
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
};

}  // namespace casita
