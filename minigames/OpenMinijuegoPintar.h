// The easel in the room: a click opens the painting board over the room.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class PaintMiniGameScript;

class OpenMinijuegoPintar : public Behaviour {
  CASITA_COMPONENT(OpenMinijuegoPintar)

 public:
  Ref<PaintMiniGameScript> pmg;

  void OnClick() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
