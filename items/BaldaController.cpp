// Shelves hand the finger to the room pan.
#include "items/BaldaController.h"

#include "household/BGController.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(BaldaController);

void BaldaController::OnPress() {
  if (BGController* bg = BGController::Instance.get()) bg->OnPress();
}

void BaldaController::OnDrag() {
  if (BGController* bg = BGController::Instance.get()) bg->OnDrag();
}

}  // namespace casita
