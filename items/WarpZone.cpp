// A door's press: flips its warp button, plays the door sound and swaps the door picture.
#include "items/WarpZone.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "items/WarpButton.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Holds a door's state in isOpen, which each press flips before the button, sound and picture are
// chosen from the new value, any missing part being passed over.
CASITA_REGISTER_COMPONENT(WarpZone);

void WarpZone::OnPress() {
  isOpen = !isOpen;
  if (warpButton) warpButton->gameObject().SetActive(isOpen);
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlaySound(isOpen ? clips->closeDoorClip : clips->openDoorClip, 1.0f, true);
  const std::size_t picture = isOpen ? 0 : 1;
  // With a single sprite in the list, a press that hides the button asks for entry 1 and leaves
  // the picture as it was.
  if (spriteRenderer && picture < sprites.size()) spriteRenderer->sprite = sprites[picture];
}

void WarpZone::Reflect(Reflector& r) {
  r.Field("spriteRenderer", spriteRenderer);
  r.Field("warpButton", warpButton);
  r.Field("isOpen", isOpen);
  r.Field("sprites", sprites);
}

}  // namespace casita
