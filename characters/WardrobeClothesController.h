// The wardrobe: two garments hang in it at a time, one for young characters and one for adults,
// and a pair of arrows (WardobeButton) steps both through their garments together, wrapping at
// either end. A garment taken out is replaced at once by a fresh copy of the same number, so each
// side always holds one.
#pragma once

#include "characters/Chararacter.h"
#include "common/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class WardrobeClothesController : public Behaviour {
  CASITA_COMPONENT(WardrobeClothesController)

 public:
  static constexpr int kDefaultClothsPerSide = 8;  // garment numbers 0..7 of each age

  // ---- fields, in the design's order ----
  Ref<GameObject> clothsPf;  // the garment template (a DressController)
  Ref<Transform> childZone;
  Ref<GameObject> childCloths;
  Ref<Transform> adultZone;
  Ref<GameObject> adultCloths;
  int numAdultCloths = kDefaultClothsPerSide;
  int pointerAdult = 0;
  int numYoungCloths = kDefaultClothsPerSide;
  int pointerYoung = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Fills each side whose zone is empty (the hub's CreateClothInWardobe; also when enabled).
  // Nothing while the wardrobe is not active in the scene.
  void CreateNewCloth();
  // Both sides one garment on / back, wrapping; the shown garments are replaced.
  void MoveNext();
  void MovePrev();

  void Reflect(Reflector& r) override;

 private:
  // The garment of `number` for `type`, made in `zone` at its origin; null when there is no
  // template or no zone (with a log line).
  GameObject* MakeCloth(Transform* zone, CharType type, int number);
  void ReplaceBoth();

  GameEvent<>::Token subscription_ = 0;
};

// One arrow of the wardrobe: a click steps `wardobe` forwards (isNext) or backwards.
class WardobeButton : public Behaviour {
  CASITA_COMPONENT(WardobeButton)

 public:
  Ref<WardrobeClothesController> wardobe;
  bool isNext = true;

  void OnClick() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
