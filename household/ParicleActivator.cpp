// The particle toggle of tap toys.
#include "household/ParicleActivator.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Hides the particle object whenever the toy is enabled, then lets a press stop the effect if it
// is emitting, or show and start it otherwise.
CASITA_REGISTER_COMPONENT(ParicleActivator);

void ParicleActivator::OnEnable() {
  if (particle) particle->gameObject().SetActive(false);
}

void ParicleActivator::OnPress() {
  ParticleSystem* ps = particle.get();
  if (!ps) return;
  if (ps->isEmitting()) {
    ps->Stop();
    return;
  }
  // OnEnable left this object inactive, so it is activated before Play.
  ps->gameObject().SetActive(true);
  ps->Play();
}

void ParicleActivator::Reflect(Reflector& r) { r.Field("particle", particle); }

}  // namespace casita
