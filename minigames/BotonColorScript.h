// One colour button of the painting palette. The palette's children are slots; each slot's first
// child carries one of these, and the slot's place among its siblings is the colour's index.
// Selecting one deselects the others; the one marked selected in the scene is chosen before the
// first frame.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class Animator;

class BotonColorScript : public Behaviour {
  CASITA_COMPONENT(BotonColorScript)

 public:
  bool status = false;  // this colour is the selected one

  void Click();
  void Deselect();

  void Awake() override;
  void Start() override;
  void Reflect(Reflector& r) override;

 private:
  Ref<Animator> anim;
};

}  // namespace casita
