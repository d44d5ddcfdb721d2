// The hooks the fade overlay's animation calls: the swap of panels at full cover, and the
// overlay switching itself off at the end so that the next switch plays it from the start; as
// it goes it turns on the tap guard (core/TapGuard.h), when the scene gives one.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

class FadeAnimationFunctions : public Behaviour {
  CASITA_COMPONENT(FadeAnimationFunctions)

 public:
  Ref<GameObject> tapGuard;  // turned on at the end of each fade

  void ChangeLayer();
  void Disable();
  void Reflect(Reflector& r) override;
};

}  // namespace casita
