// A sound switched on and off by pointer events on its object.
#include "audio/AudioSoundOn.h"

#include "audio/AudioManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(AudioSoundOn);

void AudioSoundOn::Toggle(TypeOfClick flag) {
  if (!(typeOfClick & static_cast<int>(flag))) return;
  AudioManager* audio = AudioManager::Instance.get();
  if (!audio) return;
  // A Ref to a source the manager has destroyed reads null, so the next event starts it anew.
  if (!aS) aS = audio->PlaySound(sound, 1.0f, true);
  else audio->StopSound(aS);
}

void AudioSoundOn::Reflect(Reflector& r) {
  r.Field("typeOfClick", typeOfClick);
  r.Field("sound", sound);
  r.RunTimeState(aS);
}

}  // namespace casita
