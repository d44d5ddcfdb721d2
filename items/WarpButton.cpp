// A warp button's press. The rating prompt and the interstitial offered on the way, and putting
// the remote-controlled toy down, join when those parts of the house exist; until then the
// button simply warps.
#include "items/WarpButton.h"

#include "items/RoomManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(WarpButton);

void WarpButton::Warp() {
  if (RoomManager* rooms = RoomManager::Instance.get()) rooms->WarpTo(id);
}

void WarpButton::Reflect(Reflector& r) {
  r.Field("id", id);
  r.Method("Warp", &WarpButton::Warp);
}

}  // namespace casita
