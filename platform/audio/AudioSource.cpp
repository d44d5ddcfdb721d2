// Audio source state: the playhead and its end.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Keeps a source's playhead, counted in frames of its clip, and its playing and paused flags.
// Play, Stop, Pause and SetTime change that state directly, while a frame stage on the world calls
// Advance when audio moves by game time.
CASITA_REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
  playhead_ = 0;
  paused_ = false;
  // frames() also counts a clip whose samples are not decoded yet, so such a clip can start.
  playing_ = clip && clip->frames() > 0;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  playhead_ = 0;
}

// A stopped source ignores this, so no pause is left over.
void AudioSource::Pause() { if (playing_) paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

float AudioSource::time() const {
  return clip && clip->sampleRate > 0 ? static_cast<float>(playhead_ / clip->sampleRate) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  // The end itself is allowed; the next Advance then wraps or stops.
  if (clip) playhead_ = std::clamp<double>(seconds * clip->sampleRate, 0, clip->frames());
}

void AudioSource::Advance(double seconds) {
  if (!isPlaying() || !clip || seconds <= 0) return;
  const double frames = clip->frames();
  if (frames <= 0) { playing_ = false; return; }
  playhead_ += seconds * clip->sampleRate;
  if (playhead_ < frames) return;
  // Keeps the overshoot: at 48820 of 44100 frames the loop resumes at 4720.
  if (loop) playhead_ = std::fmod(playhead_, frames);
  else { playing_ = false; playhead_ = 0; }
}

void AudioSource::Awake() {
  if (playOnAwake && enabled()) Play();
}

void AudioSource::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("volume", volume);
  r.Field("loop", loop);
  r.Field("playOnAwake", playOnAwake);
  r.Field("mute", mute);
  r.RunTimeState(playing_, paused_, playhead_);  // a copy starts stopped
}

void AudioSource::EngineAttach(World& w) {
  w.Register(this);
  // With no device playing them (a null output, headless), sources advance by game time.
  w.AddFrameStage("audio", World::kAudioStageOrder, [&w] {
    // Read every frame, so a change of output after attaching still takes effect.
    if (!w.audioAdvancesByGameTime) return;
    for (AudioSource* s : std::vector<AudioSource*>(w.All<AudioSource>()))
      if (s) s->Advance(Time::deltaTime);
  });
}

void AudioSource::EngineDetach(World& w) { w.Unregister(this); }

}  // namespace casita
