// A UI picture: a sprite stretched over the object's rectangle (or fitted inside it keeping its
// shape with preserveAspect, placed by the pivot), tinted by `color`. Without a sprite it draws a
// plain rectangle of `color`.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace casita {

class Image : public Graphic {
  CASITA_COMPONENT(Image)

 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;

  // The part of the object's rectangle (local units) the picture covers.
  Rect DrawRect(const Rect& rect) const;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
