// A UI slot for one character (its picture, garment and hair as images, two joints). Kept for
// content that names it; its operations do nothing and the selector does not use it (the
// selector's slots are plain transforms under the HUD's zonaSpawnCharacters).
#pragma once

#include "characters/Chararacter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class Image;

class CharacterSpawnButton : public Behaviour {
  CASITA_COMPONENT(CharacterSpawnButton)

 public:
  Chararacter characterInfo;
  Ref<Image> image;
  Ref<Image> dress;
  Ref<Image> hair;
  Ref<Transform> joint0;
  Ref<Transform> joint1;

  void Initialize(const Chararacter&) {}
  void CreateCharacter() {}

  void Reflect(Reflector& r) override;
};

}  // namespace casita
