// Registration of the JumpingMatController marker.
#include "household/JumpingMatController.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(JumpingMatController);

}  // namespace casita
