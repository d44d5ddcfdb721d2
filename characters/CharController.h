// The character record and the part of the character behaviour that items rely on: the body
// renderer and the hand that takes items. Only that part lives here for now; picking up,
// dragging, seats, garments and the selector join with the characters' own work.
#pragma once

#include <vector>

#include "characters/Chararacter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class Reflector;

// ---- the behaviour (item-facing part) -------------------------------------------------------

class CharController : public Behaviour {
  CASITA_COMPONENT(CharController)

 public:
  static constexpr float kDefaultJointSnapDistance = 1.5f;  // world units, hand and neck reach

  Chararacter charInfo;
  Ref<SpriteRenderer> spRenderer;      // body layer
  std::vector<Ref<Transform>> handJoints;  // only entry 0 takes items
  float jointSnapDistance = kDefaultJointSnapDistance;

  // Offers an item dropped at `posToAttach` (x and y count): the free hand joint within reach,
  // or nullptr. On success the record notes the item as held.
  Transform* TryAttachItem(Vec3 posToAttach, int itemId);

  void Reflect(Reflector& r) override;
};

}  // namespace casita
