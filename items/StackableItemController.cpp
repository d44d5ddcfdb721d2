// Stacking: the snap test, the stacking release (free stacks of the room first, then stacks
// stored in holders, open or closed) and the shared draw order of a stack.
#include "items/StackableItemController.h"

#include "core/DepthSort.h"
#include "core/GameHudController.h"
#include "items/ItemHolderController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(StackableItemController);

Transform* StackableItemController::TryAttachItem(Vec3 position) {
  if (!snapPoint) return nullptr;
  if (Vec3::Distance2D(snapPoint->position(), position) <= kSnapDistance) return snapPoint.get();
  const Collider2D* col = GetComponent<Collider2D>();
  if (col && col->OverlapPoint(position.xy())) return snapPoint.get();
  return nullptr;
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
  if (!hud || !hud->zonaSpawnInGameItems) return false;
  const std::vector<Transform*> items = hud->zonaSpawnInGameItems->children();
  for (Transform* child : items) {
    StackableItemController* candidate = child->gameObject().GetComponent<StackableItemController>();
    if (candidate && candidate != this && TryCandidate(*candidate)) return true;
  }
  return false;
}

bool StackableItemController::TryHolderStacks() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaItemHolder) return false;
  const std::vector<Transform*> holders = hud->zonaItemHolder->children();
  for (Transform* holderChild : holders) {
    const ItemHolderController* holder = holderChild->gameObject().GetComponent<ItemHolderController>();
    if (!holder || !holder->zonaItems) continue;
    // Stored stacks take items whether the holder is open or closed.
    const std::vector<Transform*> stored = holder->zonaItems->children();
    for (Transform* child : stored) {
      StackableItemController* candidate = child->gameObject().GetComponent<StackableItemController>();
      if (!candidate || candidate == this) continue;
      Log::Write(kHolderCandidateLog);
      if (TryCandidate(*candidate)) return true;
    }
  }
  return false;
}

bool StackableItemController::TryCandidate(StackableItemController& candidate) {
  if (!floorAnchor || !candidate.snapPoint) return false;
  // Only one level is looked at: the candidate itself, or the item already sitting on it.
  StackableItemController* target = &candidate;
  if (candidate.snapPoint->childCount() > 0) {
    target = candidate.snapPoint->children().front()->gameObject().GetComponent<StackableItemController>();
    if (!target || target == this) return false;
  }
  attachedTo = target->TryAttachItem(floorAnchor->position());
  if (!attachedTo) return false;
  stackableItem = &candidate;
  transform().SetParent(attachedTo.get(), true);
  // The floor anchor sits exactly on the snap point.
  const Vec3 footOffset = transform().position() - floorAnchor->position();
  transform().SetPosition(attachedTo->position() + footOffset);
  return true;  // stacking plays no sound and writes no record
}

void StackableItemController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("snapPoint", snapPoint);
  r.Field("stackableItem", stackableItem);
}

}  // namespace casita
