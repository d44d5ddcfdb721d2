// Base of the UI elements that draw on a canvas (images and text labels): a colour and whether
// the element takes the pointer. Elements draw in hierarchy order inside their canvas, later on
// top, and the topmost raycastTarget under the pointer receives it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies the colour while drawing: a button's pressed or disabled look. Not saved.
  Color tint = Color::White();

  void Reflect(Reflector& r) override;
};

}  // namespace casita
