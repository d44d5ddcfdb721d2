// One arrow of the remote control's panel: while it is held down it drives the toy each frame.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

enum class Dir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class RCButton : public Behaviour {
  CASITA_COMPONENT(RCButton)

 public:
  Dir dir = Dir::UP;
  bool isHeldDown = false;

  void OnPress() override { isHeldDown = true; }
  void OnRelease() override { isHeldDown = false; }
  void Update() override;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
