// Closing a simulated advertisement's picture: at once, from its button or the back key.
#include "platform/services/SimulatedAdOverlay.h"

#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace casita {

CASITA_REGISTER_COMPONENT(SimulatedAdOverlay);

void SimulatedAdOverlay::Close() {
  // The callback may destroy this object; take it first and hide before calling it.
  auto callback = std::move(onClose);
  onClose = nullptr;
  gameObject().SetActive(false);
  if (callback) callback();
}

void SimulatedAdOverlay::Update() {
  if (owned_ && owner_.expired()) {
    onClose = nullptr;
    gameObject().SetActive(false);
    world().Destroy(&gameObject());
    return;
  }
  if (closesOnBackKey && Input::GetKeyDown(KeyCode::Escape)) Close();
}

void SimulatedAdOverlay::Reflect(Reflector& r) {
  r.Field("caption", caption);
  r.Field("strip", strip);
  r.Field("closesOnBackKey", closesOnBackKey);
  r.RunTimeState(onClose, owner_, owned_);  // given by the ad that shows the overlay
  r.Method("Close", &SimulatedAdOverlay::Close);
}

}  // namespace casita
