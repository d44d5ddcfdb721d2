// The remote control: the arrow panel that drives the remote-controlled toy within four limits.
// Putting the toy down shows the panel; Disable() (every warp, every press on a background or
// a piece of furniture) hides it and drops the toy where it is.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class ControlledItem;

class RCController : public Behaviour {
  CASITA_COMPONENT(RCController)

 public:
  static constexpr float kDefaultSpeedUnitsPerSecond = 10.0f;

  // ---- fields, in the design's order ----
  static inline Ref<RCController> Instance;
  Ref<Animator> anim;  // bool "active": the panel is shown
  Ref<Transform> rcTop, rcBot, rcRight, rcleft;  // highest y, lowest y, highest x, lowest x
  Ref<ControlledItem> cItem;
  float speed = kDefaultSpeedUnitsPerSecond;

  void Awake() override;

  void Enable();
  void Disable();
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();

  void Reflect(Reflector& r) override;

 private:
  // Starts the toy's driving animation and moves it by `delta`, each coordinate within its limit.
  void Drive(Vec2 delta);
  void FaceLeft(bool left);
};

}  // namespace casita
