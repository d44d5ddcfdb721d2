// A rail or hook where towels hang: it takes a towel let go near its snap point or over its
// collider. Any number of towels may hang on one place.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class TowelSetPlace : public Behaviour {
  CASITA_COMPONENT(TowelSetPlace)

 public:
  Ref<Transform> snapPoint;  // a hung towel's origin; the towel becomes its child

  // `snapPoint` when (x, y) of `position` is within the snap reach of it or inside the place's
  // first collider; else nullptr.
  Transform* TryAttachItem(Vec3 position);

  void Reflect(Reflector& r) override;
};

}  // namespace casita
