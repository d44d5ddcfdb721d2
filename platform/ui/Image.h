// A UI picture: a sprite stretched over the object's rectangle (or fitted inside it keeping its
// shape with preserveAspect, or covering it keeping its shape with cover, the overflow placed by
// the pivot: a full-screen background that neither stretches nor leaves bars), tinted by `color`. Without a sprite it draws a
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
  bool cover = false;  // keeps the shape and covers the whole rectangle (wins over preserveAspect)

  // The part of the object's rectangle (local units) the picture covers.
  Rect DrawRect(const Rect& rect) const;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
