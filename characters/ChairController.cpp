// Reflection of the seat.
#include "characters/ChairController.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(ChairController);

void ChairController::Reflect(Reflector& r) {
  r.Field("floorAnchor", floorAnchor);
  r.Field("sitAnchor", sitAnchor);
  r.Field("sr", sr);
  r.Field("attachable", attachable);
  r.Field("showSilla", showSilla);
  r.Field("changeSrRendOrd", changeSrRendOrd);
}

}  // namespace casita
