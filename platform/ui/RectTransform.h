// Placement of a UI object inside its parent's rectangle, in canvas units:
//   anchorMin / anchorMax  the corners of the anchor box, as fractions of the parent rectangle
//   sizeDelta              the size added to the anchor box (the whole size when the anchors meet)
//   pivot                  the point of the own rectangle (fractions) that anchoredPosition places
//   anchoredPosition       the pivot's offset from the anchor box's pivot point
// The object's Transform adds on top, about the pivot: local position (x, y) as an offset in
// canvas units, rotation about z and scale, so animations of position, scale and rotation move
// UI too. An object under a canvas without a RectTransform fills its parent.
#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class Canvas;

class RectTransform : public Component {
  CASITA_COMPONENT(RectTransform)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // The own rectangle in local units, the pivot at the origin.
  Rect rect() const;
  // Local units -> canvas units (origin at the canvas's lower-left corner).
  Affine LocalToCanvas() const;
  // Local units -> screen pixels (y up from the bottom edge); identity-scaled when no canvas.
  Affine LocalToScreen() const;
  // Corners on the screen: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> ScreenCorners() const;
  // The axis-aligned screen rectangle around the corners.
  Rect ScreenRect() const;
  // A screen point in local units (the pivot at the origin).
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // The centre of the rectangle on the screen.
  Vec2 ScreenCenter() const;

  void Reflect(Reflector& r) override;
};

// Placement of any object under a canvas, whether or not it has a RectTransform: the rectangle
// (pivot at the origin) and the matrix to canvas units. False when `go` is under no canvas.
struct UIPlacement {
  Rect rect;
  Affine toCanvas;
  Canvas* canvas = nullptr;
};
bool PlaceInCanvas(const GameObject& go, UIPlacement& out);
// The two steps of it, for walks down a canvas's tree: a root canvas's own placement (false for
// anything else), and a child's placement inside its parent's.
bool PlaceRootCanvas(const GameObject& go, UIPlacement& out);
void PlaceChild(const GameObject& go, const UIPlacement& parent, UIPlacement& out);
// Local units of a placement -> screen pixels.
Affine PlacementToScreen(const UIPlacement& p);
// A screen point in the local units of `go`; false when `go` is under no canvas or is scaled flat.
bool ScreenToUILocal(const GameObject& go, Vec2 screen, Vec2& local, UIPlacement* placement = nullptr);
bool UIContainsScreenPoint(const GameObject& go, Vec2 screen);
bool PlacementContains(const UIPlacement& p, Vec2 screen);

}  // namespace casita
