// The character record and the part of the character behaviour that items rely on: the body
// renderer and the hand that takes items. Only that part lives here for now; picking up,
// dragging, seats, garments and the selector join with the characters' own work.
#pragma once

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class Reflector;

// ---- the record -----------------------------------------------------------------------------

enum class CharType { Adult = 0, Young = 1, Baby = 2 };

// One of the 24 characters of the house; the HUD's list holds one per id.
struct Chararacter {
  int charId = 0;
  int bodyType = 0;
  int faceType = 0;
  CharType charType = CharType::Adult;
  int hairId = 0;
  int attachedItemLeftHandId = -1;
  int attachedItemRightHandId = -1;
  int attachedClothes = 0;

  Chararacter() = default;
  Chararacter(int charIdIn, int bodyTypeIn, int hairIdIn, int clothesIdIn, int faceTypeIn, CharType charTypeIn)
      : charId(charIdIn), bodyType(bodyTypeIn), faceType(faceTypeIn), charType(charTypeIn), hairId(hairIdIn),
        attachedClothes(clothesIdIn) {}

  void Reflect(Reflector& r);
};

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
