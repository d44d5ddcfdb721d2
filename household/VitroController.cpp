// The hob's cooking routine.
#include "household/VitroController.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "household/CookToolController.h"
#include "core/DropTargets.h"
#include "household/CookingColour.h"
#include "household/FoodController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

// Runs one coroutine that darkens the food on the current pan step by step. StartCooking begins
// it, and it ends by itself once cookToolController is null. An empty pan keeps it running, so
// isCooking does not prove that food is present.
CASITA_REGISTER_COMPONENT(VitroController);

Transform* VitroController::TryAttachItem(Vec3 position) const {
  return SnapTestAccepts(snapPoint.get(), gameObject(), position) ? snapPoint.get() : nullptr;
}

void VitroController::StartCooking() {
  if (cooking) StopCoroutine(cooking);
  cooking = StartCoroutine(CookFood());
}

// The handle is not cleared when the routine ends, so its running state is asked for too.
bool VitroController::isCooking() const { return cooking && world().routines().IsRunning(cooking); }

Routine VitroController::CookFood() {
  // Smoothing starts from rest, without speed left over from earlier cooking.
  currentSpeed = Vec3{};
  // Checked only at the start: food added later darkens without starting the sound.
  if (CookToolController* pan = cookToolController.get(); pan && pan->foodAttached) {
    AudioManager* audio = AudioManager::Instance.get();
    AudioList* clips = AudioList::Instance.get();
    if (audio && clips) audio->PlaySound(clips->parrillaClip, 1.0f, true);
  }
  // Handles are looked up again each step: the pan or its food may have gone.
  while (CookToolController* pan = cookToolController.get()) {
    if (FoodController* food = pan->foodAttached.get()) ApplyCookingStep(food->sr.get(), currentSpeed);
    co_await NextFrame{};
  }
}

void VitroController::Reflect(Reflector& r) {
  r.Field("cookToolController", cookToolController);
  r.Field("snapPoint", snapPoint);
  r.Field("currentSpeed", currentSpeed);
  r.RunTimeState(cooking);
}

}  // namespace casita
