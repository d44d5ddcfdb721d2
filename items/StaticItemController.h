// Fixed scenery that stands in the room (a table, a sofa): only depth-sorted, before its first
// frame and each frame, so items and characters pass in front of it and behind it.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class StaticItemController : public Behaviour {
  CASITA_COMPONENT(StaticItemController)

 public:
  Ref<SpriteRenderer> sp;
  Ref<Transform> floorAnchor;

  void Start() override;
  void Update() override;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
