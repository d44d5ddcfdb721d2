// Timed removal.
#include "household/DestroyInSeconds.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Start stamps the game time and each Update compares against it; the test is strict, so the
// object goes on the first frame past the duration, not at exactly 1.5 seconds.
CASITA_REGISTER_COMPONENT(DestroyInSeconds);

void DestroyInSeconds::Start() { startTime = Time::time; }

void DestroyInSeconds::Update() {
  if (Time::time - startTime > duration) world().Destroy(&gameObject());
}

void DestroyInSeconds::Reflect(Reflector& r) {
  r.Field("duration", duration);
  r.RunTimeState(startTime);
}

}  // namespace casita
