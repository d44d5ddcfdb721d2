// The one sound manager of a scene: short effects (a fresh source each, cleaned up when it ends),
// manual sources that callers keep and replay, one looping music track changed by fading the old
// one out, a short silence for new effects after a room change, and the stored sound switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace casita {

class AudioManager : public Behaviour {
  CASITA_COMPONENT(AudioManager)

 public:
  static constexpr float kStartSilenceSeconds = 0.5f;

  static inline Ref<AudioManager> Instance;

  // ---- scene fields ----
  bool startSilencing = true;  // silence new effects for 0.5 s after creation
  bool silenced = false;       // new effects and manual plays are refused while true
  float silenceTime = 0.5f;    // real seconds of the next silence

  // ---- effects ----
  Ref<AudioSource> PlaySound(std::shared_ptr<AudioClip> clip, float playVolume, bool sceneDependant);
  Ref<AudioSource> PlaySound(std::shared_ptr<AudioClip> clip, bool sceneDependant) {
    return PlaySound(std::move(clip), 1.0f, sceneDependant);
  }
  bool StopSound(const Ref<AudioSource>& AS);

  // ---- manual sources ----
  Ref<AudioSource> PlayManualSound(std::shared_ptr<AudioClip> clip, const Ref<AudioSource>& AS, float playVolume);
  bool IsManualSoundPlaying(const Ref<AudioSource>& AS) const;
  bool DeleteManualAudioSource(const Ref<AudioSource>& AS);

  // ---- music ----
  void PlayMusic(std::shared_ptr<AudioClip> clip, float playVolume);
  void StopMusic(bool withFade);
  bool IsMusicPlaying() const;
  void ChangeMusicVolume(float volume);
  void SetMusicVolume(float newVolume);
  float GetMusicVolume() const;

  // ---- the sound switch ----
  void ToggleVolume();
  void SetVolume(bool opt);
  bool GetVolume() const { return volume_; }

  // ---- silence ----
  void SilenceForSeconds(float t);
  Routine SilenceForSecondsCo();

  // Marks this scene's effects for fading out; not registered for load notices.
  void OnLevelFinishedLoading(const std::string& scene, int mode);

  // ---- read-only views (tests, the state dump) ----
  const std::vector<Ref<AudioSource>>& fxSources() const { return fxSources_; }
  const std::vector<Ref<AudioSource>>& fxSourcesManual() const { return fxSourcesManual_; }
  const Ref<AudioSource>& musicSource() const { return musicSource_; }
  bool changingMusic() const { return changingMusic_; }

  void Awake() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  Ref<AudioSource> NewSource(bool loop);
  void RemoveEffect(std::size_t i);
  void StoreSwitch();
  void ApplySwitch(bool includeManual);

  std::vector<Ref<AudioSource>> fxSources_;
  std::vector<bool> fxSources_SceneDependant;
  std::vector<bool> fxSources_BajarVolumen;
  std::vector<Ref<AudioSource>> fxSourcesManual_;
  Ref<AudioSource> musicSource_;
  std::shared_ptr<AudioClip> nextMusicClip_;
  bool changingMusic_ = false;
  float fadeTimeInSeconds_ = 0.3f;
  float startTime_ = 0;
  bool volume_ = true;
  float currentMusicVolume_ = 1;
  float nextMusicVolume_ = 1;
  float cuurentMusicMaxVolume_ = 0;
};

}  // namespace casita
