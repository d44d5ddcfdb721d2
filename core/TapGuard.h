// A see-through catch over the whole screen for the moment after a fade: the fade overlay turns
// it on as it ends, and for kSeconds of real time it takes every press itself (it has no press
// handler), so the second tap of a child who tapped Home twice does not land on whatever the
// fade has just revealed under the same spot. Then it turns itself off.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class TapGuard : public Behaviour {
  CASITA_COMPONENT(TapGuard)

 public:
  static constexpr float kSeconds = 0.5f;  // real seconds after a fade's end
  float seconds = kSeconds;

  void OnEnable() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  double until_ = 0;  // real time at which the guard lifts
};

}  // namespace casita
