// The depth-sort rule: screen height of an anchor to a sorting order.
#include "common/DepthSort.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace casita {

int DepthSortOrderForScreenY(float screenY, float screenHeight) {
  const float top = static_cast<float>(depthSortTop);
  const float t = screenY / screenHeight;
  // An unclamped lerp from the top order (bottom edge) to 0 (top edge).
  const float value = top + (0.0f - top) * t;
  return RoundHalfToEven(value);
}

bool DepthSortOrder(Vec3 worldPosition, int& order) {
  const Camera* cam = Camera::main();
  if (!cam || Screen::height <= 0) return false;
  order = DepthSortOrderForScreenY(cam->WorldToScreenY(worldPosition.y), static_cast<float>(Screen::height));
  return true;
}

void DepthSort(SpriteRenderer* sr, const Transform* anchor) {
  if (!sr || !anchor) return;
  int order = 0;
  if (DepthSortOrder(anchor->position(), order)) sr->sortingOrder = order;
}

}  // namespace casita
