// Tap toys that animate.
#include "household/AnimatorActivator.h"

#include "platform/anim/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Passes a click to the same object's Animator as a trigger; without an Animator the click does
// nothing.
CASITA_REGISTER_COMPONENT(AnimatorActivator);

void AnimatorActivator::OnClick() {
  if (Animator* animator = GetComponent<Animator>()) animator->SetTrigger("start");
}

}  // namespace casita
