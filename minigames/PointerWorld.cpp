// The pointer through the main camera.
#include "minigames/PointerWorld.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace casita {

Vec3 PointerWorldPosition() {
  Camera* cam = Camera::main();
  if (!cam) return {};
  const Vec2 screen = Input::pointerPosition();
  const Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y, 0};
}

}  // namespace casita
