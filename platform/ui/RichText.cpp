// Registration of the markup UI label (its behaviour lives in TextLabel.cpp and TextMarkup.cpp).
#include "platform/ui/RichText.h"

#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RichText);

}  // namespace casita
