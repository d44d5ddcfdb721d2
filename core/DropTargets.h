// The drop-target seam: an object let go over a zone is offered, in child order, to every child
// of the zone that carries a given kind of target; the first target whose acceptance test
// answers a transform takes it. Children without that kind of target are skipped, and so is a
// target that refuses. A drop resolution is then a list of such steps, tried in its order:
//
//   const auto hand = FirstAcceptingTarget<CharController>(hud->zonaSpawnInGameCharacters.get(),
//       [&](CharController& c) { return c.TryAttachItem(transform().position(), itemId); });
//   if (hand) { transform().SetParent(hand.attachTo, true); ... hand.target->spRenderer ... }
//
// The test answers the transform to place the dropped object under, or nullptr to refuse; it
// may log or record its own acceptance (a hand notes the item it now holds). Targets with a snap
// point (dishes, cookers, stacks, towel places) answer through SnapTestAccepts below.
#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

inline constexpr float kSnapReachUnits = 0.25f;  // world units, 2D distance to a snap point

// The snap test: true when (x, y) of `position` lies at most kSnapReachUnits from `snapPoint`,
// or inside the first 2D collider on `target`. False without a snap point and collider.
bool SnapTestAccepts(const Transform* snapPoint, const GameObject& target, Vec3 position);

// What a drop step found: the accepting target and the transform it answered; both null when
// no target accepted.
template <class Target>
struct DropAcceptance {
  Target* target = nullptr;
  Transform* attachTo = nullptr;
  explicit operator bool() const { return attachTo != nullptr; }
};

// Offers a drop to each child of `zone` carrying a `Target`, in child order, through `test`
// (called as test(Target&), answering Transform* or nullptr). Answers the first acceptance;
// none when `zone` is missing, has no such target or every target refused.
template <class Target, class Test>
DropAcceptance<Target> FirstAcceptingTarget(const Transform* zone, Test&& test) {
  if (!zone) return {};
  // A copy of the child list: a test may change the zone (a garment worn before is replaced).
  const std::vector<Transform*> children = zone->children();
  for (Transform* child : children) {
    Target* target = child->gameObject().GetComponent<Target>();
    if (!target) continue;
    if (Transform* at = test(*target)) return {target, at};
  }
  return {};
}

}  // namespace casita
