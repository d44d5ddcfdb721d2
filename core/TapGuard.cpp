// The tap guard: counts its own real time from the moment it is turned on.
#include "core/TapGuard.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TapGuard);

void TapGuard::OnEnable() { until_ = Time::realtimeSinceStartup + seconds; }

void TapGuard::Update() {
  if (Time::realtimeSinceStartup >= until_) gameObject().SetActive(false);
}

void TapGuard::Reflect(Reflector& r) {
  r.Field("seconds", seconds);
  r.RunTimeState(until_);
}

}  // namespace casita
