// The hooks the fade overlay's animation calls: the swap of panels at full cover, and the
// overlay switching itself off at the end so that the next switch plays it from the start.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class FadeAnimationFunctions : public Behaviour {
  CASITA_COMPONENT(FadeAnimationFunctions)

 public:
  void ChangeLayer();
  void Disable();
  void Reflect(Reflector& r) override;
};

}  // namespace casita
