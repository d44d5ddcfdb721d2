// A warp button's press: the rating prompt or an interstitial is offered on the way, and the
// remote-controlled toy is put down with its panel hidden.
#include "items/WarpButton.h"

#include "core/RateSystem.h"
#include "household/RCController.h"
#include "items/RoomManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(WarpButton);

void WarpButton::Warp() {
  OfferRatingOrInterstitial();
  if (RoomManager* rooms = RoomManager::Instance.get()) rooms->WarpTo(id);
  if (RCController* rc = RCController::Instance.get()) rc->Disable();
}

void WarpButton::Reflect(Reflector& r) {
  r.Field("id", id);
  r.Method("Warp", &WarpButton::Warp);
}

}  // namespace casita
