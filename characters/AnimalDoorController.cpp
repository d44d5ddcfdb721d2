// Registration of the pet door's behaviour.
#include "characters/AnimalDoorController.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(AnimalDoorController);

}  // namespace casita
