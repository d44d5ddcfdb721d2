// The event hub of the house: three synchronous broadcasts through which seats, beds, slides
// and wardrobes learn that a character sat down, was picked up, or took a garment out of a
// wardrobe. Listeners add a handler when enabled and remove it (by its token) when disabled.
#pragma once

#include "common/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

// ---- the hub --------------------------------------------------------------------------------

class EventManager : public Behaviour {
  CASITA_COMPONENT(EventManager)

 public:
  static inline Ref<EventManager> Instance;

  bool debug = false;
  GameEvent<Transform*, Transform*> SitOnChair;   // (seat, sitter)
  GameEvent<Transform*> UnlinkFromChair;          // (character)
  GameEvent<> CreateClothInWardobe;

  void Awake() override;
  void Reflect(Reflector& r) override;

  // The hub's own empty handlers, so that the two seat events are never raised empty.
  static void BaseSitOnChair(Transform* chair, Transform* sitter);
  static void BaseUnlinkFromChair(Transform* character);
};

}  // namespace casita
