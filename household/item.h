// Marks a scene object as a plain thing of the house (scenery that looks like an item but is not
// picked up); it carries no behaviour of its own. Kept out of other headers: its short name would
// clash with the many locals called `item`.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class item : public Behaviour {
  CASITA_COMPONENT(item)
};

}  // namespace casita
