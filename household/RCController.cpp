// The arrow panel's show and hide, and the four moves of the remote-controlled toy.
#include "household/RCController.h"

#include <algorithm>

#include "household/ControlledItem.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RCController);

void RCController::Awake() {
  Instance = this;
  if (anim) anim->SetBool("active", false);
}

void RCController::Enable() {
  if (anim) anim->SetBool("active", true);
}

void RCController::Disable() {
  ControlledItem* toy = cItem.get();
  if (!toy || !toy->gameObject().activeInHierarchy()) return;
  // Only a toy lying free is dropped again: one in a hand or on a shelf is already put down, and
  // a second drop there would take it out of the hand's care while it stays under the hand.
  if (!toy->attachedTo) toy->OnRelease();
  if (anim) anim->SetBool("active", false);
  if (toy->animator) toy->animator->SetBool("active", false);
  FaceLeft(true);
}

// ==== driving ===================================================================================

void RCController::MoveUp() { Drive({0, speed * Time::deltaTime}); }
void RCController::MoveDown() { Drive({0, -speed * Time::deltaTime}); }

void RCController::MoveLeft() {
  Drive({-speed * Time::deltaTime, 0});
  FaceLeft(true);
}

void RCController::MoveRight() {
  Drive({speed * Time::deltaTime, 0});
  FaceLeft(false);
}

void RCController::Drive(Vec2 delta) {
  ControlledItem* toy = cItem.get();
  if (!toy) return;
  if (toy->animator) toy->animator->SetBool("active", true);
  Vec3 p = toy->transform().position();
  if (delta.y > 0) p.y = rcTop ? std::min(p.y + delta.y, rcTop->position().y) : p.y + delta.y;
  if (delta.y < 0) p.y = rcBot ? std::max(p.y + delta.y, rcBot->position().y) : p.y + delta.y;
  if (delta.x > 0) p.x = rcRight ? std::min(p.x + delta.x, rcRight->position().x) : p.x + delta.x;
  if (delta.x < 0) p.x = rcleft ? std::max(p.x + delta.x, rcleft->position().x) : p.x + delta.x;
  toy->transform().SetPosition(p);
}

void RCController::FaceLeft(bool left) {
  ControlledItem* toy = cItem.get();
  if (!toy) return;
  SpriteRenderer* renderer = toy->sr ? toy->sr.get() : toy->GetComponent<SpriteRenderer>();
  if (renderer) renderer->flipX = left;
}

void RCController::Reflect(Reflector& r) {
  r.Field("anim", anim);
  r.Field("rcTop", rcTop);
  r.Field("rcBot", rcBot);
  r.Field("rcRight", rcRight);
  r.Field("rcleft", rcleft);
  r.Field("cItem", cItem);
  r.Field("speed", speed);
  r.Method("Enable", &RCController::Enable);
  r.Method("Disable", &RCController::Disable);
  r.Method("MoveUp", &RCController::MoveUp);
  r.Method("MoveDown", &RCController::MoveDown);
  r.Method("MoveLeft", &RCController::MoveLeft);
  r.Method("MoveRight", &RCController::MoveRight);
}

}  // namespace casita
