// Registration of the BaulController marker.
#include "household/BaulController.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(BaulController);

}  // namespace casita
