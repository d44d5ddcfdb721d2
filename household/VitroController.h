// The hob: a fixed appliance on which a pan stands. While a pan with a food is on it the food
// darkens; the grill sizzles once each time cooking starts. One cooking routine at a time: a
// new start replaces the running one, so a drop is heard once and cooks at the normal pace.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class CookToolController;

class VitroController : public Behaviour {
  CASITA_COMPONENT(VitroController)

 public:
  Ref<CookToolController> cookToolController;  // the pan on the hob
  Ref<Transform> snapPoint;                    // where a pan's floor anchor goes
  Vec3 currentSpeed{};                         // colour smoothing velocity

  // `snapPoint` when the snap test accepts `position`; no check of a pan already there.
  Transform* TryAttachItem(Vec3 position) const;
  void StartCooking();
  Routine CookFood();
  bool isCooking() const;

  void Reflect(Reflector& r) override;

 private:
  RoutineHandle cooking;
};

}  // namespace casita
