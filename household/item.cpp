// Registration of the item marker.
#include "household/item.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(item);

}  // namespace casita
