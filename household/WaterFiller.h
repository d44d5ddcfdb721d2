// A tap: a fixed object at which the watering can is held to fill up; its water runs while
// the can fills.
#pragma once

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class WaterFiller : public Behaviour {
  CASITA_COMPONENT(WaterFiller)

 public:
  Ref<Transform> activationZone;  // where the can is held while it fills
  Ref<ParticleSystem> particle;   // the running water

  void StartWater();  // the watering sound and the running water
  void EndWater();    // the water stops
  void OnEnable() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
