// Marks a jumping mat (trampoline) among the seats; it carries no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class JumpingMatController : public Behaviour {
  CASITA_COMPONENT(JumpingMatController)
};

}  // namespace casita
