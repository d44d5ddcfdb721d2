// Removes its object once `duration` seconds of game time have passed since its first frame.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class DestroyInSeconds : public Behaviour {
  CASITA_COMPONENT(DestroyInSeconds)

 public:
  static constexpr float kDefaultDurationSeconds = 1.5f;

  float duration = kDefaultDurationSeconds;

  void Start() override;
  void Update() override;

  void Reflect(Reflector& r) override;

 private:
  float startTime = 0;
};

}  // namespace casita
