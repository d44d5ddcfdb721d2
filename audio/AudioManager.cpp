// The sound manager: effects with clean-up, manual sources, music with fades, silence and the
// stored sound switch.
#include "audio/AudioManager.h"

#include <algorithm>

#include "common/PrefKeys.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace casita {

// Plays the game's sounds through audio sources it adds to its own game object. One-shot effects
// live in three parallel lists, where one index means the same effect, and Update removes them
// when they end; manual sources stay until their owner deletes them; music has a single looping
// source. volume_ is the stored sound switch: when off, sounds still play but at volume 0.
// silenced is separate and refuses new effects and manual sounds. Music changes and scene changes
// only set marks, and Update carries out the fades.
CASITA_REGISTER_COMPONENT(AudioManager);

namespace {
constexpr const char* kEffectLogLine = "AAA";
}

// ==== creation ==================================================================================

void AudioManager::Awake() {
  // Only the first manager gets a music source and reads the stored switch. A later one keeps
  // musicSource_ empty, which is why the music methods test it.
  if (!Instance) {
    Instance = this;
    musicSource_ = NewSource(true);
    // With nothing stored the default of 1 turns sound on; any stored value other than 1 means
    // off.
    volume_ = PlayerPrefs::GetInt(PrefKeys::kSoundSwitch, 1) == 1;
  }
  if (startSilencing) {
    silenceTime = kStartSilenceSeconds;
    StartCoroutine(SilenceForSecondsCo());
  }
}

Ref<AudioSource> AudioManager::NewSource(bool loop) {
  auto* s = gameObject().AddComponent<AudioSource>();
  s->loop = loop;
  // The source has no clip yet; it is started by an explicit Play once clip and volume are set.
  s->playOnAwake = false;
  return s;
}

// ==== effects ===================================================================================

Ref<AudioSource> AudioManager::PlaySound(std::shared_ptr<AudioClip> clip, float playVolume, bool sceneDependant) {
  if (silenced) return nullptr;
  Log::Write(kEffectLogLine);
  if (!clip) return nullptr;  // nothing to play
  Ref<AudioSource> s = NewSource(false);
  s->clip = std::move(clip);
  // With the switch off the effect still runs, silently, so it ends and is cleaned up as usual and
  // can become audible if sound is turned on meanwhile.
  s->volume = volume_ ? playVolume : 0.0f;
  s->Play();
  // The three lists must grow and shrink together, so every push here is matched by an erase in
  // RemoveEffect.
  fxSources_.push_back(s);
  fxSources_SceneDependant.push_back(sceneDependant);
  fxSources_BajarVolumen.push_back(false);
  return s;
}

// Looks among the effects only; a manual source gives false and goes on playing.
bool AudioManager::StopSound(const Ref<AudioSource>& AS) {
  if (!AS) return false;
  for (const Ref<AudioSource>& s : fxSources_)
    if (s == AS) {
      s->Stop();  // removed by the next frame's clean-up
      return true;
    }
  return false;
}

// Erasing moves later effects down one place, so loops that call this run from the end to the
// start. The source may already be gone, in which case only the entries are removed.
void AudioManager::RemoveEffect(std::size_t i) {
  if (AudioSource* s = fxSources_[i].get()) Destroy(s);
  fxSources_.erase(fxSources_.begin() + static_cast<std::ptrdiff_t>(i));
  fxSources_SceneDependant.erase(fxSources_SceneDependant.begin() + static_cast<std::ptrdiff_t>(i));
  fxSources_BajarVolumen.erase(fxSources_BajarVolumen.begin() + static_cast<std::ptrdiff_t>(i));
}

// ==== manual sources ============================================================================

Ref<AudioSource> AudioManager::PlayManualSound(std::shared_ptr<AudioClip> clip, const Ref<AudioSource>& AS,
                                               float playVolume) {
  if (silenced) return nullptr;
  Ref<AudioSource> s;
  // Tests the id and not whether the source still exists. An empty Ref asks for a new source,
  // while one whose source was destroyed, or that this manager does not hold, gets nullptr instead
  // of a fresh source.
  if (AS.id()) {
    auto it = std::find(fxSourcesManual_.begin(), fxSourcesManual_.end(), AS);
    if (it == fxSourcesManual_.end() || !*it) return nullptr;
    s = *it;
  } else {
    s = NewSource(false);
    // Update never removes manual sources, even when they have ended, so the caller must keep the
    // returned Ref to replay the source or to delete it.
    fxSourcesManual_.push_back(s);
  }
  s->clip = std::move(clip);
  s->volume = volume_ ? playVolume : 0.0f;
  s->Play();
  return s;
}

bool AudioManager::IsManualSoundPlaying(const Ref<AudioSource>& AS) const {
  if (!AS) return false;
  const bool held = std::find(fxSourcesManual_.begin(), fxSourcesManual_.end(), AS) != fxSourcesManual_.end();
  return held && AS->isPlaying();
}

bool AudioManager::DeleteManualAudioSource(const Ref<AudioSource>& AS) {
  // The id is enough here, so the entry of a source that was destroyed elsewhere can still be
  // taken out of the list.
  if (!AS.id()) return false;
  auto it = std::find(fxSourcesManual_.begin(), fxSourcesManual_.end(), AS);
  if (it == fxSourcesManual_.end()) return false;
  if (AudioSource* s = it->get()) Destroy(s);
  fxSourcesManual_.erase(it);
  return true;
}

// ==== each frame ================================================================================

void AudioManager::Update() {
  // Effects that ended (or were stopped, or destroyed from outside).
  for (std::size_t i = fxSources_.size(); i-- > 0;)
    if (!fxSources_[i] || !fxSources_[i]->isPlaying()) RemoveEffect(i);

  // Effects marked for fading: full volume to silence in fadeTimeInSeconds_.
  for (std::size_t i = fxSources_.size(); i-- > 0;) {
    if (!fxSources_BajarVolumen[i]) continue;
    // Needs no null check: the loop above has just removed each effect whose source is gone.
    AudioSource* s = fxSources_[i].get();
    if (s->volume <= 0) RemoveEffect(i);
    else s->volume = std::max(0.0f, s->volume - Time::deltaTime / fadeTimeInSeconds_);
  }

  if (!changingMusic_ || !musicSource_) return;
  const float t = (Time::time - startTime_) / fadeTimeInSeconds_;
  // Falls in a straight line from the volume held when the fade began: from 0.8, halfway through,
  // 0.8 - 0.8 * 0.5 = 0.4. The clamp keeps a late frame from going below 0. With the switch off
  // the volume is left alone, so the fade stays silent.
  if (volume_) musicSource_->volume = cuurentMusicMaxVolume_ - cuurentMusicMaxVolume_ * std::clamp(t, 0.0f, 1.0f);
  if (t < 1) return;
  musicSource_->Stop();
  // An empty next clip means StopMusic asked for the fade, and the music just ends. Otherwise the
  // new clip starts straight at its own volume; only the old one is faded.
  if (nextMusicClip_) {
    currentMusicVolume_ = nextMusicVolume_;
    musicSource_->volume = volume_ ? nextMusicVolume_ : 0.0f;
    musicSource_->clip = nextMusicClip_;
    musicSource_->Play();
  }
  changingMusic_ = false;
}

// ==== music =====================================================================================

void AudioManager::PlayMusic(std::shared_ptr<AudioClip> clip, float playVolume) {
  if (!musicSource_) return;  // a second manager owns no music
  AudioSource& music = *musicSource_;
  if (!music.isPlaying()) {
    if (volume_) {
      currentMusicVolume_ = playVolume;
      music.volume = playVolume;
    } else {
      music.volume = 0;
    }
    music.clip = std::move(clip);
    music.Play();
    return;
  }
  // Asking for the clip that is already playing must not restart it, so scenes can share a piece
  // of music without a break.
  if (clip == music.clip) return;
  changingMusic_ = true;
  // The fade starts from the present volume, so a request made during a fade goes on from there
  // without a jump, over a full fade time again.
  cuurentMusicMaxVolume_ = music.volume;
  nextMusicClip_ = std::move(clip);
  nextMusicVolume_ = playVolume;
  startTime_ = Time::time;
}

void AudioManager::StopMusic(bool withFade) {
  if (!musicSource_) return;
  if (!withFade) {
    musicSource_->Stop();
    return;
  }
  cuurentMusicMaxVolume_ = musicSource_->volume;
  // Also drops a clip that was waiting for its turn, so the fade ends in silence.
  nextMusicClip_ = nullptr;
  changingMusic_ = true;
  startTime_ = Time::time;
}

bool AudioManager::IsMusicPlaying() const { return musicSource_ && musicSource_->isPlaying(); }

// Acts only while music is playing and does not limit the value, whereas SetMusicVolume clamps to
// 0..1 and also works on stopped music. Neither changes currentMusicVolume_, the level ApplySwitch
// goes back to.
void AudioManager::ChangeMusicVolume(float volume) {
  if (IsMusicPlaying() && volume_) musicSource_->volume = volume;
}

void AudioManager::SetMusicVolume(float newVolume) {
  newVolume = std::clamp(newVolume, 0.0f, 1.0f);
  if (volume_ && musicSource_) musicSource_->volume = newVolume;
}

float AudioManager::GetMusicVolume() const { return musicSource_ ? musicSource_->volume : 0.0f; }

// ==== the sound switch ==========================================================================

void AudioManager::ToggleVolume() {
  volume_ = !volume_;
  ApplySwitch(false);
}

void AudioManager::SetVolume(bool opt) {
  volume_ = opt;
  ApplySwitch(true);
}

// Applies volume_ to the sources that already exist and stores it. ToggleVolume leaves manual
// sources as they are; SetVolume includes them.
void AudioManager::ApplySwitch(bool includeManual) {
  const float fx = volume_ ? 1.0f : 0.0f;
  for (const Ref<AudioSource>& s : fxSources_)
    if (s) s->volume = fx;
  if (includeManual)
    for (const Ref<AudioSource>& s : fxSourcesManual_)
      if (s) s->volume = fx;
  if (musicSource_) musicSource_->volume = volume_ ? currentMusicVolume_ : 0.0f;
  StoreSwitch();
}

void AudioManager::StoreSwitch() {
  // Written as 1 or 0 to match the comparison with 1 in Awake.
  PlayerPrefs::SetInt(PrefKeys::kSoundSwitch, volume_ ? 1 : 0);
  PlayerPrefs::Save();
}

// ==== silence ===================================================================================

void AudioManager::SilenceForSeconds(float t) {
  silenceTime = t;
  StartCoroutine(SilenceForSecondsCo());
}

// Only new effects and manual sounds are refused while this waits; what is already playing, and
// music, go on.
Routine AudioManager::SilenceForSecondsCo() {
  silenced = true;
  co_await WaitForSecondsRealtime{silenceTime};
  silenced = false;
}

void AudioManager::OnLevelFinishedLoading(const std::string&, int) {
  // Only marks the effects that belong to the scene; Update fades and removes them over the next
  // frames, so they do not break off sharply.
  for (std::size_t i = fxSources_SceneDependant.size(); i-- > 0;)
    if (fxSources_SceneDependant[i]) fxSources_BajarVolumen[i] = true;
}

void AudioManager::Reflect(Reflector& r) {
  r.Field("startSilencing", startSilencing);
  r.Field("silenced", silenced);
  r.Field("silenceTime", silenceTime);
  r.RunTimeState(fxSources_, fxSources_SceneDependant, fxSources_BajarVolumen, fxSourcesManual_, musicSource_,
                 nextMusicClip_, changingMusic_, fadeTimeInSeconds_, startTime_, volume_, currentMusicVolume_,
                 nextMusicVolume_, cuurentMusicMaxVolume_);
}

}  // namespace casita
