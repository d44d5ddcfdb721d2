// The item-facing part of the character behaviour: the hand that takes a dropped item.
#include "characters/CharController.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(CharController);

Transform* CharController::TryAttachItem(Vec3 posToAttach, int itemId) {
  if (handJoints.empty()) return nullptr;
  Transform* joint = handJoints[0].get();
  if (!joint) return nullptr;
  if (!(Vec3::Distance2D(posToAttach, joint->position()) < jointSnapDistance)) return nullptr;
  if (joint->childCount() > 0) return nullptr;  // the hand already holds something
  charInfo.attachedItemLeftHandId = itemId;
  return joint;
}

void CharController::Reflect(Reflector& r) {
  r.Field("charInfo", charInfo);
  r.Field("spRenderer", spRenderer);
  r.Field("handJoints", handJoints);
  r.Field("jointSnapDistance", jointSnapDistance);
}

}  // namespace casita
