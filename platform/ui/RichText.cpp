// Registration and fields of the markup UI label (its behaviour lives in TextLabel.cpp and
// TextMarkup.cpp; links are underlined where UIRenderer.cpp draws the text).
#include "platform/ui/RichText.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RichText);

void RichText::Reflect(Reflector& r) {
  UITextLabel::Reflect(r);
  r.Field("colorLinks", colorLinks);
  r.Field("linkColor", linkColor);
  r.Field("underlineLinks", underlineLinks);
}

}  // namespace casita
