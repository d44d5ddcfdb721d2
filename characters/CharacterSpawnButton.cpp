// Reflection of the unused UI slot.
#include "characters/CharacterSpawnButton.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace casita {

// Registers the component and exposes its record, images and joints by name, together with
// CreateCharacter, whose body is empty, so calling it through reflection changes nothing.
CASITA_REGISTER_COMPONENT(CharacterSpawnButton);

void CharacterSpawnButton::Reflect(Reflector& r) {
  r.Field("characterInfo", characterInfo);
  r.Field("image", image);
  r.Field("dress", dress);
  r.Field("hair", hair);
  r.Field("joint0", joint0);
  r.Field("joint1", joint1);
  r.Method("CreateCharacter", &CharacterSpawnButton::CreateCharacter);
}

}  // namespace casita
