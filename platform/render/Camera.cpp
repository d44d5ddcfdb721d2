// Camera framing and world <-> screen conversion.
#include "platform/render/Camera.h"

#include <algorithm>
#include <string_view>

#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

// Turns a camera's position and orthographicSize into the world rectangle it shows, and maps
// points between that rectangle and target pixels. The conversions take the view from ViewSize and
// the pixels from TargetSize, so both follow the render texture when one is set and the screen
// otherwise. Only the transform's position enters the maths; rotation and scale have no effect.
CASITA_REGISTER_COMPONENT(Camera);

// Cameras drawing into a texture are passed over, so the result is null when no others qualify, as
// it is without a current world.
Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : w->All<Camera>()) {
    // Asked by the depth sort of every item each frame: the test of isActiveAndEnabled, inline.
    if (!c || !c->enabled() || !c->gameObject().activeInHierarchy() || c->IsPendingDestroy() || c->targetTexture)
      continue;
    if (std::string_view(c->gameObject().tag) == std::string_view("MainCamera")) return c;
    // Only a fallback: a tagged camera later in the list still wins, so the search goes on.
    if (!first) first = c;
  }
  return first;
}

// With size 5.4 the height is 10.8: 2400x1080 sees 24 x 10.8 units, while 1440x1080 keeps the
// width of 19.2 and sees 14.4 high.
Vec2 Camera::ViewSize(int w, int h) const {
  constexpr float kReferenceAspect = static_cast<float>(Screen::kReferenceWidth) / Screen::kReferenceHeight;
  const float refHeight = 2 * orthographicSize;
  // Without a usable size the reference shape stands in, which also keeps zero out of the
  // divisions below.
  if (w <= 0 || h <= 0) return {refHeight * kReferenceAspect, refHeight};
  const float aspect = static_cast<float>(w) / h;
  if (aspect >= kReferenceAspect) return {refHeight * aspect, refHeight};  // wider: more width
  const float width = refHeight * kReferenceAspect;                        // taller: more height
  return {width, width / aspect};
}

Vec2 Camera::TargetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Vec2 Camera::ViewSize() const {
  const Vec2 t = TargetSize();
  return ViewSize(static_cast<int>(t.x), static_cast<int>(t.y));
}

Rect Camera::ViewRect() const {
  const Vec2 v = ViewSize();
  const Vec3 c = transform().position();
  return {c.x - v.x / 2, c.y - v.y / 2, v.x, v.y};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Vec2 v = ViewSize();
  const Vec2 t = TargetSize();
  const Vec3 c = transform().position();
  return {(p.x - c.x) / v.x * t.x + t.x / 2, (p.y - c.y) / v.y * t.y + t.y / 2, p.z - c.z};
}

// Keep this arithmetic in step with WorldToScreenPoint, or sorting by y would disagree with it.
float Camera::WorldToScreenY(float worldY) const {
  const Vec2 v = ViewSize();
  const Vec2 t = TargetSize();
  const float cy = transform().position().y;
  return (worldY - cy) / v.y * t.y + t.y / 2;
}

// Inverse of WorldToScreenPoint: at the default size on 1920x1080, x 1920 gives 9.6 units right of
// the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Vec2 v = ViewSize();
  const Vec2 t = TargetSize();
  const Vec3 c = transform().position();
  return {(s.x - t.x / 2) / t.x * v.x + c.x, (s.y - t.y / 2) / t.y * v.y + c.y, c.z + s.z};
}

void Camera::Reflect(Reflector& r) {
  r.Field("orthographicSize", orthographicSize);
  r.Field("backgroundColor", backgroundColor);
  r.Field("cullingMask", cullingMask);
  r.Field("depth", depth);
  r.Field("targetTexture", targetTexture);
}

void Camera::EngineAttach(World& w) { w.Register(this); }
void Camera::EngineDetach(World& w) { w.Unregister(this); }

}  // namespace casita
