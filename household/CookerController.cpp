// The cooker's cooking routine and its heat effect.
#include "household/CookerController.h"

#include "core/DropTargets.h"
#include "household/CookingColour.h"
#include "household/FoodController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

// Cooking is a coroutine that lives as long as foodAttached is set. A food's drop seats it, sets
// foodAttached and calls StartCooking; its press clears the reference, and the loop ends at its
// next step.
CASITA_REGISTER_COMPONENT(CookerController);

Transform* CookerController::TryAttachItem(Vec3 position) const {
  return SnapTestAccepts(snapPoint.get(), gameObject(), position) ? snapPoint.get() : nullptr;
}

void CookerController::StartCooking() {
  if (cooking) StopCoroutine(cooking);
  cooking = StartCoroutine(CookFood());
}

// The handle stays set after the routine has ended, so the scheduler has to be asked as well.
bool CookerController::isCooking() const { return cooking && world().routines().IsRunning(cooking); }

void CookerController::OnEnable() {
  // Shown again, the heat shows exactly when a food lies on the cooker.
  if (ParticleSystem* ps = particle.get()) ps->gameObject().SetActive(static_cast<bool>(foodAttached));
}

Routine CookerController::CookFood() {
  if (ParticleSystem* ps = particle.get()) {
    ps->gameObject().SetActive(true);
    ps->Play();
  }
  // A new food starts darkening from rest instead of inheriting the speed the last one had
  // reached.
  currentSpeed = Vec3{};
  // The reference is read again on every frame, because a press can clear it between two steps.
  while (FoodController* food = foodAttached.get()) {
    ApplyCookingStep(food->sr.get(), currentSpeed);
    co_await NextFrame{};
  }
  if (ParticleSystem* ps = particle.get()) ps->Stop();
}

void CookerController::Reflect(Reflector& r) {
  r.Field("foodAttached", foodAttached);
  r.Field("particle", particle);
  r.Field("snapPoint", snapPoint);
  r.Field("currentSpeed", currentSpeed);
  r.Field("spRenderer", spRenderer);
  r.RunTimeState(cooking);
}

}  // namespace casita
