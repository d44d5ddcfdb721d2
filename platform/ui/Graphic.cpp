// Fields shared by every UI element.
#include "platform/ui/Graphic.h"

#include "platform/reflect/Reflect.h"

namespace casita {

void Graphic::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("raycastTarget", raycastTarget);
  r.RunTimeState(tint);  // a button's pressed or disabled look, set again by its button
}

}  // namespace casita
