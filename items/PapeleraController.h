// A room's trash bin: a centre and a reach. It has no behaviour of its own yet; a drop near it
// could one day queue the item for recycling.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class PapeleraController : public Behaviour {
  CASITA_COMPONENT(PapeleraController)

 public:
  static constexpr float kDefaultRange = 0.25f;  // world units

  Ref<Transform> centerPapelera;
  float papeleraRange = kDefaultRange;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
