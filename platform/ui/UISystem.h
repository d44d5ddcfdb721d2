// The UI of one world: the pointer's hit test over its canvases (installed as World::uiRaycast
// by the first canvas) and the order in which canvases draw. Canvases and world-space labels
// are in the world's registries (World::All<Canvas>(), World::All<WorldText>()).
//
// Hit test: canvases from the top (highest sortingOrder; ties: later in the hierarchy), inside a
// canvas the later element in the hierarchy first. An element is an active object under the
// canvas with an enabled Graphic whose raycastTarget is set, or with an enabled Button and no
// Graphic. Disabled canvases (root or nested) hide their whole tree. The object answered is the
// nearest one from the element up that carries an enabled Button, else the element itself, so a
// press on a button's label and the release on its edge count as one tap of the button.
#pragma once

#include <vector>

#include "platform/scene/Math.h"

namespace casita {

class Canvas;
class GameObject;
class World;
class WorldText;

class UISystem {
 public:
  // Root canvases that draw and take the pointer (enabled, on active objects), bottom first.
  static std::vector<Canvas*> DrawOrder(const World& w);
  // Every element under a screen point, topmost first (before the step up to buttons).
  static std::vector<GameObject*> RaycastAll(const World& w, Vec2 screen);
  // The object that takes the pointer at a screen point, nullptr for none.
  static GameObject* Raycast(const World& w, Vec2 screen);
  // Makes the world ask the UI first when it hit-tests the pointer.
  static void Install(World& w);
};

}  // namespace casita
