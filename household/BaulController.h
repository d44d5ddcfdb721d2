// Marks a toy chest among the room's holders; it carries no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class BaulController : public Behaviour {
  CASITA_COMPONENT(BaulController)
};

}  // namespace casita
