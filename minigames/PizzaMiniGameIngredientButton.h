// A button of the pizza maker's ingredient row: a press makes that ingredient under the finger.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class PizzaMiniGameIngredientButton : public Behaviour {
  CASITA_COMPONENT(PizzaMiniGameIngredientButton)

 public:
  int id = 0;  // index of the ingredient's picture

  void OnPress() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
