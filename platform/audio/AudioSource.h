// A playing voice of the mixer: clip, volume, loop, play/stop, is-playing, position. The
// playhead advances with the audio output; with no device (headless, tests) the world
// advances it by game time each frame, so "is playing" behaves the same everywhere.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace casita {

class AudioSource : public Component {
  CASITA_COMPONENT(AudioSource)

 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  float time() const;       // seconds into the clip
  void SetTime(float seconds);

  // Advances the playhead by `seconds`; a clip without loop stops at its end.
  void Advance(double seconds);
  // Playhead in frames, for the mixer.
  double playheadFrames() const { return playhead_; }
  void SetPlayheadFrames(double frames) { playhead_ = frames; }

  void Awake() override;
  void Reflect(Reflector& r) override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double playhead_ = 0;
};

}  // namespace casita
