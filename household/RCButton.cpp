// An arrow held down calls its move on the remote control once a frame.
#include "household/RCButton.h"

#include "household/RCController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RCButton);

void RCButton::Update() {
  if (!isHeldDown) return;
  RCController* rc = RCController::Instance.get();
  if (!rc) return;
  switch (dir) {
    case Dir::UP: rc->MoveUp(); break;
    case Dir::DOWN: rc->MoveDown(); break;
    case Dir::LEFT: rc->MoveLeft(); break;
    case Dir::RIGHT: rc->MoveRight(); break;
  }
}

void RCButton::Reflect(Reflector& r) {
  r.Field("dir", dir);
  r.Field("isHeldDown", isHeldDown);
}

}  // namespace casita
