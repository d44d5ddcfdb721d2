// The fall to the floor line: the test against the HUD's floor line and the per-frame step.
#include "core/FloorFall.h"

#include "core/GameHudController.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace casita {

bool AboveFloorLine(const Transform* anchor) {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaFloorAnchor || !anchor) return false;
  return anchor->position().y > hud->zonaFloorAnchor->position().y;
}

bool FloorFallStep(Transform& body, const Transform* anchor) {
  if (!AboveFloorLine(anchor)) return false;
  Vec3 p = body.position();
  p.y -= kFloorFallUnitsPerSecond * Time::deltaTime;
  body.SetPosition(p);
  return true;
}

Routine FallToFloorLine(Ref<Transform> body, Ref<Transform> anchor) {
  // Handles, not pointers: either may be destroyed between two frames.
  while (Transform* b = body.get()) {
    if (!FloorFallStep(*b, anchor.get())) break;
    co_await NextFrame{};
  }
}

}  // namespace casita
