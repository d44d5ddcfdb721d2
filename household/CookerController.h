// The cooker (a little grill): a fixed appliance on which a food is put directly. While a food
// lies on it the food darkens and the heat effect plays. One cooking routine at a time: a new
// food replaces the running routine, so the food on it darkens at the normal pace.
#pragma once

#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace casita {

class FoodController;

class CookerController : public Behaviour {
  CASITA_COMPONENT(CookerController)

 public:
  Ref<FoodController> foodAttached;  // the food on the cooker
  Ref<ParticleSystem> particle;      // the heat effect
  Ref<Transform> snapPoint;          // where a food's floor anchor goes
  Vec3 currentSpeed{};               // colour smoothing velocity
  Ref<SpriteRenderer> spRenderer;    // the cooker's picture; a food on it takes its order

  // `snapPoint` when the snap test accepts `position`; no side effect, no occupancy check.
  Transform* TryAttachItem(Vec3 position) const;
  Routine CookFood();
  void StartCooking();
  bool isCooking() const;

  void OnEnable() override;
  void Reflect(Reflector& r) override;

 private:
  RoutineHandle cooking;
};

}  // namespace casita
