// A glass: an item a jar pours into. Its content (`zonaItem`) grows toward full size while the
// jar pours and is never emptied.
#pragma once

#include "items/ItemController.h"

namespace casita {

class GlassController : public ItemController {
  CASITA_COMPONENT(GlassController)

 public:
  static constexpr float kFillUnitsPerSecond = 1.5f;  // the content's scale vector, per second

  Ref<Transform> activationZone;  // the point a jar's spout must come near
  bool isFilling = false;         // set by the jar on every pour step
  Ref<Transform> zonaItem;        // the content; its scale grows toward (1, 1, 1)

  // Starts the fill routine; one at a time, so a glass never fills faster than its pace.
  void FillGlass();
  bool isFillRunning() const;

  void Awake() override { itemController = this; }
  void Update() override {}  // a glass keeps the order its release gave it
  void OnPress() override { Base().BasePress(); }
  void OnDrag() override { Base().BaseDrag(); }
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  Routine Fill();
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
  RoutineHandle filling_;
};

}  // namespace casita
