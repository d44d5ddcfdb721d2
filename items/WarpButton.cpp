// A warp button's press: the rating prompt or an interstitial is offered on the way. Putting the
// remote-controlled toy down joins when the toy exists.
#include "items/WarpButton.h"

#include "core/RateSystem.h"
#include "items/RoomManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(WarpButton);

void WarpButton::Warp() {
  OfferRatingOrInterstitial();
  if (RoomManager* rooms = RoomManager::Instance.get()) rooms->WarpTo(id);
}

void WarpButton::Reflect(Reflector& r) {
  r.Field("id", id);
  r.Method("Warp", &WarpButton::Warp);
}

}  // namespace casita
