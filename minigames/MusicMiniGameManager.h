// The music keyboard: a full-screen keyboard over the room. Opening it fades the house music
// out; leaving starts the house music again. Keys (TeclaMusicalScript) play their notes through
// it and throw a note particle at the finger. Published in `instance` when created.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class MusicMiniGameManager : public Behaviour {
  CASITA_COMPONENT(MusicMiniGameManager)

 public:
  static inline Ref<MusicMiniGameManager> instance;

  // ---- scene fields ----
  Ref<Transform> zonaPArticulas;                      // parent of the note particles
  Ref<GameObject> partiucla;                          // note particle template
  std::vector<std::shared_ptr<AudioClip>> notasClip;  // the notes, by a key's notaId

  // A note particle at world position (pos.x, pos.y, 0).
  void CreateParticula(Vec3 pos);
  // Leaves the keyboard: house music again, the keyboard's root hidden (no fade).
  void LoadMainMenu();

  void Awake() override;
  void OnEnable() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
