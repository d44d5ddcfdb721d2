// The trash bin's scene fields.
#include "items/PapeleraController.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PapeleraController);

void PapeleraController::Reflect(Reflector& r) {
  r.Field("centerPapelera", centerPapelera);
  r.Field("papeleraRange", papeleraRange);
}

}  // namespace casita
