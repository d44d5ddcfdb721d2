// Rectangles of UI objects: anchors against the parent's rectangle, then the Transform's offset,
// turn and scale about the pivot, then the canvas's scale to screen pixels.
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace casita {

// Places UI objects by walking from the root canvas down to the object, turning each parent's
// rectangle into the child's rectangle and matrix. PlaceInCanvas does this for one object, and the
// RectTransform queries, screen conversions and hit tests build on its UIPlacement. Matrices lead
// from local units to canvas units; PlacementToScreen adds the canvas scale last. Nothing is
// cached, so each query sees the current anchors and transforms but climbs all the ancestors
// again.
CASITA_REGISTER_COMPONENT(RectTransform);

namespace {

constexpr float kMinDeterminant = 1e-8f;  // a rectangle scaled flatter than this takes no pointer

Affine Scale2D(float s) { return Affine::TRS({}, {}, {s, s, 1}); }

// Inverse of the 2D part of `m` (x, y and the translation); false when it is degenerate.
bool Inverse2D(const Affine& m, Vec2 p, Vec2& out) {
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
  const float det = a * d - b * c;
  if (std::fabs(det) < kMinDeterminant) return false;
  const float x = p.x - m.m[0][3], y = p.y - m.m[1][3];
  // The inverse of [a b; c d] is [d -b; -c a] / det, applied after the translation has been taken
  // off.
  out = {(d * x - b * y) / det, (a * y - c * x) / det};
  return true;
}

}  // namespace

// ==== placement ================================================================================

bool PlaceRootCanvas(const GameObject& go, UIPlacement& out) {
  const Canvas* canvas = go.GetComponent<Canvas>();
  // A nested canvas is refused here, so PlaceInCanvas goes on to treat it as an ordinary child.
  if (!canvas || !canvas->isRootCanvas()) return false;
  const Vec2 s = canvas->size();
  out.rect = {0, 0, s.x, s.y};
  out.toCanvas = Affine{};
  out.canvas = const_cast<Canvas*>(canvas);
  return true;
}

void PlaceChild(const GameObject& go, const UIPlacement& up, UIPlacement& out) {
  // Without a RectTransform the object fills its parent.
  const RectTransform* rt = go.GetComponent<RectTransform>();
  const Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0, 0};
  const Vec2 anchorMax = rt ? rt->anchorMax : Vec2{1, 1};
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{};
  const Vec2 anchored = rt ? rt->anchoredPosition : Vec2{};

  const Rect& p = up.rect;
  const Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  const Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  // In a parent 1000 wide, anchors 0 and 1 with sizeDelta.x = -40 give a width of 960. When the
  // anchors meet, the box is zero and sizeDelta is the whole size.
  const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  // The pivot's place in the parent's local units: in that example, a pivot of 0.5 and an anchored
  // x of 10 put it 510 from the parent's left edge.
  const Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + anchored.x, lo.y + (hi.y - lo.y) * pivot.y + anchored.y};

  const Transform& t = go.transform();
  const Vec3 offset = t.localPosition();
  const Vec3 scale = t.localScale();
  // Only the flat part of the Transform counts: z position, turns about x and y, and z scale are
  // left out.
  const Affine local = Affine::TRS({at.x + offset.x, at.y + offset.y, 0}, {0, 0, t.localEulerAngles().z}, {scale.x, scale.y, 1});
  // The child's matrix applies first and the parent's after it, so a parent's turn and scale carry
  // its children along.
  out.toCanvas = up.toCanvas * local;
  // The pivot is the local origin, so the 960 wide rectangle with pivot 0.5 runs from -480 to 480,
  // and turns and scales happen about the pivot.
  out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  out.canvas = up.canvas;
}

bool PlaceInCanvas(const GameObject& go, UIPlacement& out) {
  if (PlaceRootCanvas(go, out)) return true;
  const Transform* parent = go.transform().parent();
  // The top was reached without meeting a root canvas. `out` is left untouched whenever this
  // function fails.
  if (!parent) return false;
  UIPlacement up;
  // Recurses up to the root canvas, then places each level on the way back. For a whole tree,
  // PlaceRootCanvas and then PlaceChild per object avoids repeating this climb.
  if (!PlaceInCanvas(parent->gameObject(), up)) return false;
  PlaceChild(go, up, out);
  return true;
}

Affine PlacementToScreen(const UIPlacement& p) {
  // The scale stands on the left so that it also multiplies the translation, not just the size.
  return p.canvas ? Scale2D(p.canvas->scaleFactor()) * p.toCanvas : p.toCanvas;
}

bool ScreenToUILocal(const GameObject& go, Vec2 screen, Vec2& local, UIPlacement* placement) {
  UIPlacement p;
  if (!PlaceInCanvas(go, p)) return false;
  // Filled in before the inversion, so a rectangle scaled flat returns false but still reports its
  // placement.
  if (placement) *placement = p;
  return Inverse2D(PlacementToScreen(p), screen, local);
}

bool PlacementContains(const UIPlacement& p, Vec2 screen) {
  Vec2 local;
  // The point is taken into local units rather than the rectangle to the screen, so the test also
  // holds for turned rectangles.
  return Inverse2D(PlacementToScreen(p), screen, local) && p.rect.Contains(local);
}

bool UIContainsScreenPoint(const GameObject& go, Vec2 screen) {
  UIPlacement p;
  return PlaceInCanvas(go, p) && PlacementContains(p, screen);
}

// ==== the rectangle ============================================================================

Rect RectTransform::rect() const {
  UIPlacement p;
  if (PlaceInCanvas(gameObject(), p)) return p.rect;
  // Under no canvas there is no parent rectangle to measure anchors against, so sizeDelta alone is
  // the size.
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Affine RectTransform::LocalToCanvas() const {
  UIPlacement p;
  return PlaceInCanvas(gameObject(), p) ? p.toCanvas : Affine{};
}

Affine RectTransform::LocalToScreen() const {
  UIPlacement p;
  return PlaceInCanvas(gameObject(), p) ? PlacementToScreen(p) : Affine{};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const Rect r = rect();
  const Affine m = LocalToScreen();
  return {m.Point({r.x, r.y, 0}).xy(), m.Point({r.x, r.y + r.height, 0}).xy(),
          m.Point({r.x + r.width, r.y + r.height, 0}).xy(), m.Point({r.x + r.width, r.y, 0}).xy()};
}

Rect RectTransform::ScreenRect() const {
  const auto c = ScreenCorners();
  // Grows a box around all four corners, since a turn can make any of them the outermost: a
  // 100x100 square turned by 45 degrees gives a box about 141 wide at scale 1.
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  Vec2 local;
  // A failure gives (0, 0), which is also the pivot's own position; ScreenToUILocal tells the two
  // apart.
  return ScreenToUILocal(gameObject(), screen, local) ? local : Vec2{};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return UIContainsScreenPoint(gameObject(), screen); }

Vec2 RectTransform::ScreenCenter() const {
  const Rect r = rect();
  // The middle is worked out from the rectangle because the local origin is the pivot, which may
  // sit at an edge or outside.
  return LocalToScreen().Point({r.x + r.width / 2, r.y + r.height / 2, 0}).xy();
}

void RectTransform::Reflect(Reflector& r) {
  r.Field("anchorMin", anchorMin);
  r.Field("anchorMax", anchorMax);
  r.Field("pivot", pivot);
  r.Field("anchoredPosition", anchoredPosition);
  r.Field("sizeDelta", sizeDelta);
}

}  // namespace casita
