// One key of the music keyboard: plays its note as soon as the pointer comes over it, so a
// finger sliding along the keys plays a run; then stays silent until its press animation
// unlocks it again.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class Animator;

class TeclaMusicalScript : public Behaviour {
  CASITA_COMPONENT(TeclaMusicalScript)

 public:
  Ref<Animator> anim;  // the key's press animation ("Trigger")
  int notaId = 0;      // the key's note in the keyboard's list

  void TocarNota();
  void Lock() { lockNota = true; }
  void Unlock() { lockNota = false; }
  bool locked() const { return lockNota; }

  void Start() override;
  void OnPointerEnter() override;
  void Reflect(Reflector& r) override;

 private:
  bool lockNota = false;
};

}  // namespace casita
