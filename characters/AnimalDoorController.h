// The pet door's behaviour: it has no fields, and its start-up and per-frame steps do nothing.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class AnimalDoorController : public Behaviour {
  CASITA_COMPONENT(AnimalDoorController)

 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace casita
