// The pizza station in the kitchen: a click opens the pizza maker over the room.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class PizzaMiniGameManager;

class OpenMinijuegoPizza : public Behaviour {
  CASITA_COMPONENT(OpenMinijuegoPizza)

 public:
  Ref<PizzaMiniGameManager> pizza;

  void OnClick() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
