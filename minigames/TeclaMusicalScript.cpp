// A key: its note, a particle at the finger and the press animation, once until unlocked.
#include "minigames/TeclaMusicalScript.h"

#include "audio/AudioManager.h"
#include "minigames/MusicMiniGameManager.h"
#include "minigames/PointerWorld.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(TeclaMusicalScript);

void TeclaMusicalScript::Start() { anim = GetComponent<Animator>(); }

void TeclaMusicalScript::OnPointerEnter() { TocarNota(); }

void TeclaMusicalScript::TocarNota() {
  if (lockNota) return;
  MusicMiniGameManager* manager = MusicMiniGameManager::instance.get();
  if (!manager) return;
  // This check comes before the lock is set, so a key with a wrong id stays unlocked and logs
  // again each time the pointer enters it.
  if (notaId < 0 || notaId >= static_cast<int>(manager->notasClip.size())) {
    Log::Write("music: key " + gameObject().name + " has no note " + std::to_string(notaId));
    return;
  }
  // Sound is optional: without an audio manager the key still shows its particle, plays its
  // animation and locks.
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(manager->notasClip[notaId], 1.0f, true);
  manager->CreateParticula(PointerWorldPosition());
  if (anim) anim->SetTrigger("Trigger");
  // From here on TocarNota returns at once until Unlock is called. Nothing in this class calls it;
  // Reflect registers it by name for callers outside.
  lockNota = true;
}

void TeclaMusicalScript::Reflect(Reflector& r) {
  r.Field("anim", anim);
  r.Field("notaId", notaId);
  r.RunTimeState(lockNota);
  r.Method("TocarNota", &TeclaMusicalScript::TocarNota);
  r.Method("Lock", &TeclaMusicalScript::Lock);
  r.Method("Unlock", &TeclaMusicalScript::Unlock);
}

}  // namespace casita
