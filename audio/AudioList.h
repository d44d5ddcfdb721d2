// The shared list of clips that every part of the house plays by slot name; the clips are set in
// the scene. Published in `Instance` when created.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace casita {

class AudioList : public Behaviour {
  CASITA_COMPONENT(AudioList)

 public:
  static inline Ref<AudioList> Instance;

  using Clip = std::shared_ptr<AudioClip>;
  Clip mainMenuMusic;
  Clip gameMusicClip;
  Clip pickItemClip;
  Clip dropItemClip;
  Clip leaveItemClip;
  Clip openDoorClip;
  Clip closeDoorClip;
  Clip openCloseCLip;
  Clip manClip;
  Clip womanClip;
  Clip boyClip;
  Clip girlClip;
  Clip semillasClip;
  Clip regaderaClip;
  Clip parrillaClip;
  Clip columpioClip;
  Clip camaElasticaClip;
  Clip catClip;
  Clip dogClip;
  Clip papeleraClip;
  Clip toboganClip;  // a slide's ride

  void Awake() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
