// A tap toy that switches a particle effect (the bath's bubbles): off whenever it is enabled,
// and each press turns it on or off.
#pragma once

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace casita {

class ParicleActivator : public Behaviour {
  CASITA_COMPONENT(ParicleActivator)

 public:
  Ref<ParticleSystem> particle;

  void OnEnable() override;
  void OnPress() override;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
