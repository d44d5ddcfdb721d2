// The carousel's opening button.
#include "characters/OpenZonaAnimals.h"

#include "characters/AnimalSpawnZoneController.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(OpenZonaAnimals);

namespace {
void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// A room's button may leave the carousel unnamed (a room file cannot name what lies outside
// it): the house has one, the one that published itself, and its arrows are its children.
GameObject* OpenZonaAnimals::Carousel() const {
  if (zonaSpawnAnimales) return zonaSpawnAnimales.get();
  AnimalSpawnZoneController* carousel = AnimalSpawnZoneController::Instance.get();
  return carousel ? &carousel->gameObject() : nullptr;
}

void OpenZonaAnimals::OnEnable() {
  isOpen = false;
  Show(Carousel(), false);
  Show(botones.get(), false);
}

// The house has one carousel: a button whose room is left closes it, or it would stay open in
// a room without a button to close it.
void OpenZonaAnimals::OnDisable() {
  if (!isOpen) return;
  isOpen = false;
  Show(Carousel(), false);
  Show(botones.get(), false);
}

void OpenZonaAnimals::OnClick() {
  const bool wasOpen = isOpen;
  isOpen = !isOpen;
  if (wasOpen) {
    if (animator) animator->SetTrigger("close");
    Show(Carousel(), false);
    Show(botones.get(), false);
    return;
  }
  if (animator) animator->SetTrigger("open");
  Show(Carousel(), true);
  Show(botones.get(), true);
}

void OpenZonaAnimals::Reflect(Reflector& r) {
  r.Field("animator", animator);
  r.Field("zonaSpawnAnimales", zonaSpawnAnimales);
  r.Field("botones", botones);
  r.Field("isOpen", isOpen);
  r.Method("OnClick", &OpenZonaAnimals::OnClick);
}

}  // namespace casita
