// Canvas scaling against the reference resolution, and the canvas registry of the world.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UISystem.h"

namespace casita {

// Works out the screen's scale against the reference resolution, the canvas size in canvas units
// that follows from it, and which canvas is the root of a tree. size() divides the screen by
// scaleFactor(), and both read the Screen size anew on each call, so nothing has to be refreshed
// after a resize.
CASITA_REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
  const float refW = referenceResolution.x > 0 ? referenceResolution.x : Screen::kReferenceWidth;
  const float refH = referenceResolution.y > 0 ? referenceResolution.y : Screen::kReferenceHeight;
  // At least one pixel, so that the logarithms below stay finite and size() never divides by zero.
  const float w = static_cast<float>(std::max(1, Screen::width));
  const float h = static_cast<float>(std::max(1, Screen::height));
  // The smaller ratio wins: a 1440x1080 screen against 1920x1080 gives 0.75 and 1, so the scale is
  // 0.75 and the canvas measures 1920x1440 units.
  if (screenMatchMode == CanvasScreenMatchMode::Expand) return std::min(w / refW, h / refH);
  // Blend in log space so that a half-way match treats doubling and halving alike.
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // At 3840x1080 against 1920x1080 the logs are 1 and 0; m = 0.5 averages them to 0.5, a scale of
  // about 1.41.
  const float logScale = std::log2(w / refW) * (1 - m) + std::log2(h / refH) * m;
  return std::exp2(logScale);
}

Vec2 Canvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(std::max(1, Screen::width)) / s, static_cast<float>(std::max(1, Screen::height)) / s};
}

Camera* Canvas::camera() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject& go) {
  Canvas* root = nullptr;
  // Starts at `go` itself and overwrites `root` up to the top, so the outermost canvas wins over
  // nested ones.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::Reflect(Reflector& r) {
  r.Field("renderMode", renderMode);
  r.Field("worldCamera", worldCamera);
  r.Field("sortingOrder", sortingOrder);
  r.Field("referenceResolution", referenceResolution);
  r.Field("screenMatchMode", screenMatchMode);
  r.Field("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::EngineAttach(World& w) {
  w.Register(this);
  UISystem::Install(w);
}

void Canvas::EngineDetach(World& w) { w.Unregister(this); }

}  // namespace casita
