// The root of a mini-game panel: while the panel is open the objects in `hideWhileOpen` (the
// HUD's buttons) are hidden, so a finger on the panel never reaches the room's HUD below it;
// closing the panel shows again exactly those it hid. The back key closes the panel as its
// `closeButton` does (core/BackKey.h).
//
// A panel that covers the whole screen with opaque pictures of its own can keep the main camera
// from drawing the room beneath it: it puts those pictures on an object layer of their own and
// names it in `screenLayers`. While the panel is open the main camera draws only those layers
// (the room stays active, it just costs nothing to draw); closing gives the camera back the
// layers it drew before.
#pragma once

#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace casita {

class MiniGamePanel : public Behaviour {
  CASITA_COMPONENT(MiniGamePanel)

 public:
  std::vector<Ref<GameObject>> hideWhileOpen;
  Ref<Button> closeButton;  // the panel's own way out; without one, closing hides the panel
  int screenLayers = 0;     // object layers the main camera draws while open; 0: all it drew

  // What the back key does: a tap of `closeButton`, or, without one, hiding the panel.
  void Close();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Reflector& r) override;

 private:
  std::vector<Ref<GameObject>> hidden_;
  Ref<Camera> camera_;    // the main camera the panel narrowed, while open
  int cameraLayers_ = 0;  // what it drew before
};

// Removes its object `lifetime` seconds of game time after it was made (note particles and other
// effects that are thrown and forgotten).
class TimedDestroy : public Behaviour {
  CASITA_COMPONENT(TimedDestroy)

 public:
  float lifetime = 1;  // seconds

  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  float age_ = 0;
};

}  // namespace casita
