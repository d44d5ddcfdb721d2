// The music keyboard: the music fades out on opening and comes back on leaving; note particles.
#include "minigames/MusicMiniGameManager.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

// Silences the music when the keyboard is enabled and starts it again when the player leaves.
// Between the two, it puts note particles where it is asked to, under a common parent.
CASITA_REGISTER_COMPONENT(MusicMiniGameManager);

void MusicMiniGameManager::Awake() { instance = this; }

void MusicMiniGameManager::OnEnable() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->StopMusic(true);
}

void MusicMiniGameManager::CreateParticula(Vec3 pos) {
  if (!partiucla || !zonaPArticulas) {
    Log::Write("music: no note particle or particle zone");
    return;
  }
  GameObject* p = Instantiate(*partiucla, zonaPArticulas.get());
  // Only x and y of the position are kept; z is forced to 0, so (3, 2, -10) puts the particle at
  // (3, 2, 0).
  if (p) p->transform().SetPosition({pos.x, pos.y, 0});
}

void MusicMiniGameManager::LoadMainMenu() {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlayMusic(clips->gameMusicClip, 1.0f);
  // The parent is hidden, not just this object, and this happens even when the audio objects are
  // missing and no music could be started.
  if (Transform* root = transform().parent()) root->gameObject().SetActive(false);
}

void MusicMiniGameManager::Reflect(Reflector& r) {
  r.Field("zonaPArticulas", zonaPArticulas);
  r.Field("partiucla", partiucla);
  r.Field("notasClip", notasClip);
  r.Method("LoadMainMenu", &MusicMiniGameManager::LoadMainMenu);
}

}  // namespace casita
