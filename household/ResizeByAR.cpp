// Scale by the screen's shape.
#include "household/ResizeByAR.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Start writes a scale computed from the screen's height / width over the object's own local
// scale, and does not follow later screen changes.
CASITA_REGISTER_COMPONENT(ResizeByAR);

float ResizeByAR::ScaleFor(float r) {
  // At 9/16, t is about 0.32 and the scale about 1.136.
  const float t = std::clamp((r - 0.47368422f) / kRatioSpan, 0.0f, 1.0f);
  return kWideScale + (1.0f - kWideScale) * t;
}

void ResizeByAR::Start() {
  if (Screen::width <= 0 || Screen::height <= 0) return;
  const float s = ScaleFor(static_cast<float>(Screen::height) / static_cast<float>(Screen::width));
  transform().SetLocalScale({s, s, s});
}

}  // namespace casita
