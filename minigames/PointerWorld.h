// Where the pointer is in the world, as the mini-games read it: through the main camera, z = 0.
#pragma once

#include "platform/scene/Math.h"

namespace casita {

// The pointer's world position with z = 0; (0, 0, 0) when the scene has no camera.
Vec3 PointerWorldPosition();

}  // namespace casita
