// World-space labels: the box around the transform and the camera's mapping to the screen.
#include "platform/ui/WorldText.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

CASITA_REGISTER_COMPONENT(WorldText);

// Zero or a negative size becomes 0, meaning unset on that axis; a width of 2 becomes 200 layout
// units.
Vec2 WorldText::BoxSize() const {
  return {width > 0 ? width * kLayoutUnitsPerWorldUnit : 0, height > 0 ? height * kLayoutUnitsPerWorldUnit : 0};
}

Vec2 WorldText::Box() const {
  const Vec2 set = BoxSize();
  const Vec2 own = layout().preferredSize;
  return {set.x > 0 ? set.x : own.x, set.y > 0 ? set.y : own.y};
}

bool WorldText::LayoutMatrix(Affine& toSpace, float& pixelsPerUnit) const {
  const Vec2 box = Box();
  constexpr float k = 1 / kLayoutUnitsPerWorldUnit;
  // Applied right to left: layout units shrink to world units, the pivot shifts the box, then the
  // object's transform places it. For a 200 x 100 box with a centred pivot, layout (0, 0) lands at
  // local (-1, -0.5) and (200, 100) at (1, 0.5).
  toSpace = transform().LocalToWorld() * Affine::TRS({-pivot.x * box.x * k, -pivot.y * box.y * k, 0}, {}, {k, k, 1});
  const Camera* cam = Camera::main();
  const float viewHeight = cam ? cam->ViewSize().y : 0;
  // Pixels per layout unit: a screen 1080 high showing 10 world units gives 108 * 0.01 = 1.08. The
  // object's own scale is not included. Without a camera, or with an empty view, it falls back to
  // 1.
  pixelsPerUnit = viewHeight > 0 ? static_cast<float>(Screen::height) / viewHeight * k : 1;
  return true;
}

Vec3 WorldText::LayoutToWorld(Vec2 p) const {
  Affine m;
  float ppu = 1;
  LayoutMatrix(m, ppu);
  return m.Point({p.x, p.y, 0});
}

bool WorldText::LayoutToScreen(Vec2 layoutPoint, Vec2& screen) const {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  screen = cam->WorldToScreenPoint(LayoutToWorld(layoutPoint)).xy();
  return true;
}

bool WorldText::ScreenToLayout(Vec2 screen, Vec2& layoutPoint) const {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Affine m;
  float ppu = 1;
  LayoutMatrix(m, ppu);
  // The camera's z is replaced by the label's own, so the point lies at the label's depth before
  // the inverse matrix takes it back to layout units.
  layoutPoint = m.Inverse().Point({world.x, world.y, transform().position().z}).xy();
  return true;
}

int WorldText::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

void WorldText::Reflect(Reflector& r) {
  TextLabel::Reflect(r);
  r.Field("width", width);
  r.Field("height", height);
  r.Field("pivot", pivot);
  r.Field("sortingLayerName", sortingLayerName);
  r.Field("sortingOrder", sortingOrder);
}

void WorldText::EngineAttach(World& w) { w.Register(this); }
void WorldText::EngineDetach(World& w) { w.Unregister(this); }

}  // namespace casita
