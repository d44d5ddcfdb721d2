// Stacking: the snap test, the stacking release (free stacks of the room first, then stacks
// stored in holders, open or closed) and the shared draw order of a stack.
#include "items/StackableItemController.h"

#include "common/DepthSort.h"
#include "core/DropTargets.h"
#include "core/GameHudController.h"
#include "items/ItemHolderController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(StackableItemController);

Transform* StackableItemController::TryAttachItem(Vec3 position) {
  return SnapTestAccepts(snapPoint.get(), gameObject(), position) ? snapPoint.get() : nullptr;
}

// ==== each frame and press ======================================================================

void StackableItemController::Update() {
  Base().BaseUpdate();
  // Every item of a stack is drawn at the order of the block at its bottom. That is the bottom
  // of the stack it sits in now: a block carried off with the one under it belongs to the
  // carried stack, not to the one it was first put on.
  if (!stackableItem || !sr) return;
  const StackableItemController* bottom = StackBottom();
  if (bottom != this && bottom->sr) sr->sortingOrder = bottom->sr->sortingOrder;
}

const StackableItemController* StackableItemController::StackBottom() const {
  const StackableItemController* cur = this;
  for (int depth = 0; depth < kMaxStackDepth; ++depth) {
    Transform* parent = cur->transform().parent();
    if (!parent) break;
    const StackableItemController* under = parent->gameObject().GetComponentInParent<StackableItemController>();
    if (!under || under->snapPoint.get() != parent) break;
    cur = under;
  }
  return cur;
}

void StackableItemController::OnPress() {
  // Lifted off its stack: from now on it is drawn as a dragged item, not at the stack's order.
  stackableItem = nullptr;
  Base().BasePress();
}

// ==== the stacking release ======================================================================

void StackableItemController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  moving = false;
  if (TryRoomStacks() || TryHolderStacks()) return;
  stackableItem = nullptr;
  Base().BaseRelease();
}

bool StackableItemController::TryRoomStacks() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud) return false;
  const auto stack = FirstAcceptingTarget<StackableItemController>(
      hud->zonaSpawnInGameItems.get(), [&](StackableItemController& c) { return CandidateSnap(c); });
  return stack && StackOn(*stack.target, *stack.attachTo);
}

bool StackableItemController::TryHolderStacks() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaItemHolder) return false;
  const std::vector<Transform*> holders = hud->zonaItemHolder->children();
  for (Transform* holderChild : holders) {
    const ItemHolderController* holder = holderChild->gameObject().GetComponent<ItemHolderController>();
    if (!holder) continue;
    // Stored stacks take items whether the holder is open or closed.
    const auto stack = FirstAcceptingTarget<StackableItemController>(
        holder->zonaItems.get(), [&](StackableItemController& c) -> Transform* {
          if (&c == this) return nullptr;
          Log::Write(kHolderCandidateLog);
          return CandidateSnap(c);
        });
    if (stack) return StackOn(*stack.target, *stack.attachTo);
  }
  return false;
}

Transform* StackableItemController::CandidateSnap(StackableItemController& candidate) {
  if (&candidate == this || !floorAnchor || !candidate.snapPoint) return nullptr;
  // Only one level is looked at: the candidate itself, or the item already sitting on it.
  StackableItemController* target = &candidate;
  if (candidate.snapPoint->childCount() > 0) {
    target = candidate.snapPoint->children().front()->gameObject().GetComponent<StackableItemController>();
    if (!target || target == this) return nullptr;
  }
  return target->TryAttachItem(floorAnchor->position());
}

bool StackableItemController::StackOn(StackableItemController& candidate, Transform& snap) {
  attachedTo = &snap;
  stackableItem = &candidate;
  transform().SetParent(&snap, true);
  // The floor anchor sits exactly on the snap point.
  const Vec3 footOffset = transform().position() - floorAnchor->position();
  transform().SetPosition(snap.position() + footOffset);
  return true;  // stacking plays no sound and writes no record
}

void StackableItemController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPoint", snapPoint);
  r.Field("stackableItem", stackableItem);
  r.RunTimeState(itemController);
}

}  // namespace casita
