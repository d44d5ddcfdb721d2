// The button that opens and closes the pet carousel: a click flips it, plays the button's
// "open" or "close" animation and shows or hides the carousel and its arrows. Opening shows the
// carousel's pet (its set-up runs when it is enabled).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

class Animator;

class OpenZonaAnimals : public Behaviour {
  CASITA_COMPONENT(OpenZonaAnimals)

 public:
  Ref<Animator> animator;             // triggers "open" and "close"
  Ref<GameObject> zonaSpawnAnimales;  // the carousel; unset: the house's carousel
  Ref<GameObject> botones;            // its arrows; unset: none apart from the carousel's own
  bool isOpen = false;

  void OnEnable() override;
  void OnDisable() override;  // leaving the room closes the carousel
  void OnPress() override {}  // the press is the button's own; the click acts
  void OnClick() override;

  void Reflect(Reflector& r) override;

 private:
  GameObject* Carousel() const;
};

}  // namespace casita
