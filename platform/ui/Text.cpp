// Registration of the plain UI label (its behaviour lives in TextLabel.cpp).
#include "platform/ui/Text.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(Text);

}  // namespace casita
