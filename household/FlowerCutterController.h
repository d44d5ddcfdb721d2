// A marker behaviour of the garden's flower cutter: it has no fields and does nothing.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class FlowerCutterController : public Behaviour {
  CASITA_COMPONENT(FlowerCutterController)

 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace casita
