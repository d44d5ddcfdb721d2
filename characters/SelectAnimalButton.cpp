// The carousel's arrow.
#include "characters/SelectAnimalButton.h"

#include "characters/AnimalSpawnZoneController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Turns a press on an arrow into one step of the carousel; a press that finds no carousel is
// logged and dropped.
CASITA_REGISTER_COMPONENT(SelectAnimalButton);

void SelectAnimalButton::OnPress() {
  // The carousel set on the arrow wins; the shared instance is only the fallback.
  AnimalSpawnZoneController* carousel = aC ? aC.get() : AnimalSpawnZoneController::Instance.get();
  if (!carousel) {
    Log::Write("pets: an arrow without a carousel");
    return;
  }
  if (isLeft) carousel->MoveLeft();
  else carousel->MoveRight();
}

void SelectAnimalButton::Reflect(Reflector& r) {
  r.Field("aC", aC);
  r.Field("isLeft", isLeft);
}

}  // namespace casita
