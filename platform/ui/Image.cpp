// UI images: reflection and the rectangle a picture covers.
#include "platform/ui/Image.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(Image);

Rect Image::DrawRect(const Rect& rect) const {
  if (!(preserveAspect || cover) || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  Rect out = rect;
  if ((rect.width / rect.height > spriteAspect) != cover) {
    out.width = rect.height * spriteAspect;
  } else {
    out.height = rect.width / spriteAspect;
  }
  // The spare room is shared out by the pivot, which sits at the local origin.
  const float pivotX = rect.width > 0 ? -rect.x / rect.width : 0.5f;
  const float pivotY = rect.height > 0 ? -rect.y / rect.height : 0.5f;
  out.x = rect.x + (rect.width - out.width) * pivotX;
  out.y = rect.y + (rect.height - out.height) * pivotY;
  return out;
}

void Image::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("sprite", sprite);
  r.Field("preserveAspect", preserveAspect);
  r.Field("cover", cover);
}

}  // namespace casita
