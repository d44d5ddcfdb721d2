// The room background: dragging it slides the room sideways between the HUD's two pan limits.
// Holders and shelves hand their press and drag here, so a finger that lands on furniture pans
// the room too. Every press also closes the character panel and puts the remote toy down.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class BGController : public Behaviour {
  CASITA_COMPONENT(BGController)

 public:
  // ---- fields, in the design's order ----
  static inline Ref<BGController> Instance;  // the background of the room enabled last
  Vec3 offset{};                             // x: panned object's x minus the pointer's at the press
  bool draggable = false;
  Ref<Transform> boundLeft;   // the room's own markers: their distance is the room's width
  Ref<Transform> boundRight;
  float distanceBetweenBounds = 0;

  void Awake() override;
  void OnEnable() override;
  void OnPress() override;
  void OnDrag() override;

  void Reflect(Reflector& r) override;
  // Every background on an object of the current world, templates included, in the order
  // they were added: a room's reach finds its pan markers here without walking all the room's
  // objects.
  static const std::vector<BGController*>& All();
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  Transform* Panned() const { return transform().parent(); }
};

}  // namespace casita
