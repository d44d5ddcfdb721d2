// Stacks the active children of its object from the top down inside its rectangle, minus the
// padding, `spacing` apart, placed across by childAlignment (left, centre or right) and the
// stack as a whole by it too (upper, middle or lower). Children are pinned to the top-left
// corner and keep their width and height unless the group controls them: width = the padded
// width, height = the child's preferred height (a label's text height, a nested group's stack).
// It lays out when enabled and after each frame's updates while enabled; a disabled group leaves
// its children where they are, and enabling it again lays them out at once.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/TextLayout.h"

namespace casita {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Reflect(Reflector& r);
};

class VerticalLayoutGroup : public Behaviour {
  CASITA_COMPONENT(VerticalLayoutGroup)

 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;

  // Lays the children out now; false when the object has no RectTransform under a canvas.
  bool Rebuild();
  // Height of the stack with its padding, as the children would be laid out.
  float PreferredHeight() const;

  void OnEnable() override;
  void LateUpdate() override;
  void Reflect(Reflector& r) override;

 private:
  bool warned_ = false;
};

}  // namespace casita
