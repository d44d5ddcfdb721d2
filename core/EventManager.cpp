// The event hub: publishes itself and starts both seat events with its own empty handler.
#include "core/EventManager.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(EventManager);

void EventManager::Awake() {
  Instance = this;
  SitOnChair.Add(&EventManager::BaseSitOnChair);
  UnlinkFromChair.Add(&EventManager::BaseUnlinkFromChair);
}

void EventManager::BaseSitOnChair(Transform*, Transform*) {}
void EventManager::BaseUnlinkFromChair(Transform*) {}

void EventManager::Reflect(Reflector& r) {
  r.Field("debug", debug);
  r.RunTimeState(SitOnChair, UnlinkFromChair, CreateClothInWardobe);  // subscriptions of this run
}

}  // namespace casita
