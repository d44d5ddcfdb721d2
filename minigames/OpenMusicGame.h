// The instrument in the room: a press opens the music keyboard over it.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class MusicMiniGameManager;

class OpenMusicGame : public Behaviour {
  CASITA_COMPONENT(OpenMusicGame)

 public:
  Ref<MusicMiniGameManager> musicManager;

  void OnPress() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
