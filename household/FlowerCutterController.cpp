// Registration of the flower cutter's marker behaviour.
#include "household/FlowerCutterController.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(FlowerCutterController);

}  // namespace casita
