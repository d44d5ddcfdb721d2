// The tap's running water.
#include "household/WaterFiller.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "household/PourMotion.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Switches a tap's sound and particles on and its particles off through the shared stream helpers,
// keeping no state of its own.
CASITA_REGISTER_COMPONENT(WaterFiller);

void WaterFiller::StartWater() {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  // A missing audio object skips only the sound; the water still runs.
  if (audio && clips) audio->PlaySound(clips->regaderaClip, 1.0f, true);
  PlayStream(particle.get());
}

void WaterFiller::EndWater() { StopStream(particle.get()); }

// Enabling the tap hides its stream until StartWater activates it again.
void WaterFiller::OnEnable() { HideStream(particle.get()); }

void WaterFiller::Reflect(Reflector& r) {
  r.Field("activationZone", activationZone);
  r.Field("particle", particle);
}

}  // namespace casita
