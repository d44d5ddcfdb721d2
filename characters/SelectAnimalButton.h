// One arrow of the pet carousel: a press steps the carousel (the left arrow forwards, the right
// arrow backwards).
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class AnimalSpawnZoneController;

class SelectAnimalButton : public Behaviour {
  CASITA_COMPONENT(SelectAnimalButton)

 public:
  Ref<AnimalSpawnZoneController> aC;  // the carousel
  bool isLeft = false;

  void OnPress() override;
  // A tap on the arrow is the arrow's own, not the room's around it.
  void OnClick() override {}

  void Reflect(Reflector& r) override;
};

}  // namespace casita
