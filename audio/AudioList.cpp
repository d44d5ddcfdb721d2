// The clip list: publishes itself and lists its slots for the scene files.
#include "audio/AudioList.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Makes the clips of one scene object reachable from anywhere through Instance. Awake points
// Instance at the newest list without checking for an earlier one, so a list created later takes
// over.
CASITA_REGISTER_COMPONENT(AudioList);

void AudioList::Awake() { Instance = this; }

void AudioList::Reflect(Reflector& r) {
  // The strings are the slot names the scene data goes by, odd spellings such as openCloseCLip
  // included. A new clip needs a line here as well as its member, or the scene cannot fill it.
  r.Field("mainMenuMusic", mainMenuMusic);
  r.Field("gameMusicClip", gameMusicClip);
  r.Field("pickItemClip", pickItemClip);
  r.Field("dropItemClip", dropItemClip);
  r.Field("leaveItemClip", leaveItemClip);
  r.Field("openDoorClip", openDoorClip);
  r.Field("closeDoorClip", closeDoorClip);
  r.Field("openCloseCLip", openCloseCLip);
  r.Field("manClip", manClip);
  r.Field("womanClip", womanClip);
  r.Field("boyClip", boyClip);
  r.Field("girlClip", girlClip);
  r.Field("semillasClip", semillasClip);
  r.Field("regaderaClip", regaderaClip);
  r.Field("parrillaClip", parrillaClip);
  r.Field("columpioClip", columpioClip);
  r.Field("camaElasticaClip", camaElasticaClip);
  r.Field("catClip", catClip);
  r.Field("dogClip", dogClip);
  r.Field("papeleraClip", papeleraClip);
  r.Field("toboganClip", toboganClip);
}

}  // namespace casita
