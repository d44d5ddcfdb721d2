// The depth-sort rule of the house: lower on the screen is drawn in front. An anchor's screen
// height maps linearly to a sorting order, MaxSortLayerNum at the bottom edge and 0 at the top,
// unclamped (below the screen gives more, above it less), exact halves rounded to even.
#pragma once

#include "platform/scene/Math.h"

namespace casita {

// The order of an anchor on the bottom edge; the HUD's `MaxSortLayerNum` refers to it.
inline int depthSortTop = 80;

class SpriteRenderer;
class Transform;

// The order for a screen height in pixels (0 at the bottom edge) on a screen `screenHeight` tall.
int DepthSortOrderForScreenY(float screenY, float screenHeight);
// The order for a world position seen by the main camera; false (and `order` untouched) when
// there is no main camera or no screen.
bool DepthSortOrder(Vec3 worldPosition, int& order);
// Gives `sr` the order of `anchor`; does nothing when either is missing or nothing can be seen.
void DepthSort(SpriteRenderer* sr, const Transform* anchor);

}  // namespace casita
