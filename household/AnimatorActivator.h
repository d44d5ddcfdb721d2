// A tap toy that plays its animation: a click sets the trigger "start" on its own animator.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class AnimatorActivator : public Behaviour {
  CASITA_COMPONENT(AnimatorActivator)

 public:
  void OnClick() override;
};

}  // namespace casita
