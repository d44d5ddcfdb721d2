// The root of a UI tree: a screen-space layer drawn over the world, measured in canvas units
// that are scaled from the 1920x1080 reference screen. With matchWidthOrHeight = 1 (the default)
// the canvas is always 1080 units tall and as wide as the screen's aspect makes it, so UI keeps
// its size relative to the screen height. Canvases draw and take the pointer in increasing
// sortingOrder (ties: later in the hierarchy on top). A Canvas inside another canvas's tree is
// laid out like a plain rectangle and sorts with its root.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace casita {

class Camera;
class World;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// How a canvas follows a screen of another shape than the reference.
enum class CanvasScreenMatchMode {
  MatchWidthOrHeight = 0,  // keeps the reference width, height or a blend (matchWidthOrHeight)
  Expand = 1,  // the whole reference rectangle stays on screen, as the main camera's view does:
               // narrower screens keep its width, wider ones its height
};

class Canvas : public Component {
  CASITA_COMPONENT(Canvas)

 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // the camera of a ScreenSpaceCamera canvas; drawn over the screen alike
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 1;  // 0: keep the reference width, 1: keep the reference height

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units: (0, 0) is the screen's lower-left corner.
  Vec2 size() const;
  // The camera the canvas belongs to: none for an overlay canvas.
  Camera* camera() const;
  // True when no Canvas sits above this one.
  bool isRootCanvas() const;
  // The root canvas whose tree holds `go`, nullptr when none does.
  static Canvas* RootOf(const GameObject& go);

  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;
};

}  // namespace casita
