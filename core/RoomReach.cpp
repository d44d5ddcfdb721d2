// The reach of a room and the step that brings a release back into it.
#include "core/RoomReach.h"

#include <algorithm>

#include "core/GameHudController.h"
#include "household/BGController.h"
#include "items/RoomController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

namespace {

const RoomController* RoomOf(const Transform& body) {
  for (const Transform* t = &body; t; t = t->parent())
    if (const auto* room = t->gameObject().GetComponent<RoomController>()) return room;
  const GameHudController* hud = GameHudController::Instance.get();
  return hud ? hud->currentRoom.get() : nullptr;
}

}  // namespace

bool RoomReach(const Transform& body, Rect& out) {
  const RoomController* room = RoomOf(body);
  const Camera* cam = Camera::main();
  if (!room || !cam) return false;
  // The reference frame: what the main camera shows of the room on a 16:9 screen, which every
  // other shape shows whole.
  const Vec2 frame = cam->ViewSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
  const Vec3 centre = room->transform().position();
  float left = centre.x - frame.x / 2, right = centre.x + frame.x / 2;
  // A room that pans reaches from one of its pan markers to the other.
  // The room's own backgrounds: those on its active objects, itself included.
  const Transform& roomTransform = room->transform();
  for (const BGController* bg : BGController::All())
    if (bg->draggable && !bg->IsPendingDestroy() && bg->gameObject().activeInHierarchy() &&
        bg->transform().IsChildOf(&roomTransform) && bg->boundLeft && bg->boundRight) {
      left = std::min(left, std::min(bg->boundLeft->position().x, bg->boundRight->position().x));
      right = std::max(right, std::max(bg->boundLeft->position().x, bg->boundRight->position().x));
    }
  out = {left, centre.y - frame.y / 2, right - left, frame.y};
  return true;
}

bool BringIntoReach(Transform& body, const Transform* anchor) {
  Rect reach;
  if (!RoomReach(body, reach)) return false;
  const Vec3 at = anchor ? anchor->position() : body.position();
  const float x = std::clamp(at.x, reach.x + kReachInsetUnits, reach.x + reach.width - kReachInsetUnits);
  const float y = std::clamp(at.y, reach.y + kReachInsetUnits, reach.y + reach.height - kReachInsetUnits);
  if (x == at.x && y == at.y) return false;
  const Vec3 p = body.position();
  body.SetPosition({p.x + x - at.x, p.y + y - at.y, p.z});
  return true;
}

}  // namespace casita
