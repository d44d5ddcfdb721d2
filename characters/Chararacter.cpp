// Reflection of the character record (scenes set it, the state dump shows it).
#include "characters/Chararacter.h"

#include "platform/reflect/Reflect.h"

namespace casita {

void Chararacter::Reflect(Reflector& r) {
  r.Field("charId", charId);
  r.Field("bodyType", bodyType);
  r.Field("faceType", faceType);
  r.Field("charType", charType);
  r.Field("hairId", hairId);
  r.Field("attachedItemLeftHandId", attachedItemLeftHandId);
  r.Field("attachedItemRightHandId", attachedItemRightHandId);
  r.Field("attachedClothes", attachedClothes);
}

}  // namespace casita
