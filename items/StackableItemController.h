// An item that stacks: another stackable let go near its snap point sits on it and travels with
// it (blocks, plates, books). Pressing the bottom of a stack carries the whole stack; a
// stackable that finds no stack to sit on is dropped like any other item.
#pragma once

#include "items/ItemController.h"

namespace casita {

class StackableItemController : public ItemController {
  CASITA_COMPONENT(StackableItemController)

 public:
  static constexpr const char* kHolderCandidateLog = "entra en 2";
  static constexpr int kMaxStackDepth = 64;  // blocks looked down through to find a stack's bottom

  // ---- fields, in the design's order ----
  Ref<Transform> snapPoint;  // where the next stackable's floor anchor goes; stacked items are its children
  Ref<StackableItemController> stackableItem;  // the stack that took this item at the last release

  // The snap test: `snapPoint` when (x, y) of `position` is within the snap reach of it or
  // inside this item's first collider, else nullptr.
  Transform* TryAttachItem(Vec3 position);

  void Awake() override { itemController = this; }
  void Update() override;
  void OnPress() override;
  void OnDrag() override { Base().BaseDrag(); }
  void OnRelease() override;  // the stacking release

  void Reflect(Reflector& r) override;

 private:
  bool TryRoomStacks();
  bool TryHolderStacks();
  // The snap point of `candidate`'s stack that takes this item's floor anchor, or nullptr.
  Transform* CandidateSnap(StackableItemController& candidate);
  bool StackOn(StackableItemController& candidate, Transform& snap);
  // The block at the bottom of the stack this one sits in now (itself when it sits on none).
  const StackableItemController* StackBottom() const;
  ItemController& Base() { return itemController ? *itemController : *this; }

  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
};

}  // namespace casita
