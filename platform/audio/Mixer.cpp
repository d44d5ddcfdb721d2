// Mixing voices (resampling by linear interpolation, channel spreading) and the per-frame
// hand-over between the world's audio sources and the device's voices.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {
namespace {

// ==== mixing ==================================================================================

// Sample of clip channel `ch` at a fractional frame position (the frame after the last is the
// first again when looping, else the last one held).
float SampleAt(const AudioClip& clip, double pos, int ch, bool loop) {
  const int frames = clip.frames();
  const int i0 = std::clamp(static_cast<int>(pos), 0, frames - 1);
  int i1 = i0 + 1;
  if (i1 >= frames) i1 = loop ? 0 : i0;
  const float t = static_cast<float>(pos - i0);
  const float a = clip.samples[static_cast<std::size_t>(i0) * clip.channels + ch];
  const float b = clip.samples[static_cast<std::size_t>(i1) * clip.channels + ch];
  return a + (b - a) * t;
}

// Output channel `outCh` of `outChannels` reads: the same channel, the only channel of a mono
// clip, or (for a mono output) the average of every clip channel.
float ChannelValue(const AudioClip& clip, double pos, int outCh, int outChannels, bool loop) {
  if (clip.channels == 1) return SampleAt(clip, pos, 0, loop);
  if (outChannels == 1) {
    float sum = 0;
    for (int c = 0; c < clip.channels; ++c) sum += SampleAt(clip, pos, c, loop);
    return sum / static_cast<float>(clip.channels);
  }
  return SampleAt(clip, pos, outCh % clip.channels, loop);
}

// Moves a voice by `clipFrames` without sound (muted, volume 0, inactive).
void AdvanceSilently(Voice& v, double clipFrames) {
  const double frames = v.clip->frames();
  v.playhead += clipFrames;
  if (v.playhead < frames) return;
  if (v.loop) v.playhead = std::fmod(v.playhead, frames);
  else v.ended = true;
}

void MixVoice(Voice& v, float* out, int outFrames, AudioFormat format) {
  const AudioClip& clip = *v.clip;
  const double frames = clip.frames();
  const double step = static_cast<double>(clip.sampleRate) / format.sampleRate;
  if (v.gain <= 0) {
    AdvanceSilently(v, step * outFrames);
    return;
  }
  for (int i = 0; i < outFrames; ++i) {
    float* frame = out + static_cast<std::size_t>(i) * format.channels;
    for (int ch = 0; ch < format.channels; ++ch)
      frame[ch] += v.gain * ChannelValue(clip, v.playhead, ch, format.channels, v.loop);
    v.playhead += step;
    if (v.playhead < frames) continue;
    if (!v.loop) {
      v.ended = true;
      return;
    }
    v.playhead = std::fmod(v.playhead, frames);
  }
}

Voice* FindVoice(std::vector<Voice>& voices, ObjectId source) {
  for (Voice& v : voices)
    if (v.source == source) return &v;
  return nullptr;
}

float GainOf(const AudioSource& s) {
  if (s.mute || !s.isActiveAndEnabled()) return 0;
  return std::clamp(s.volume, 0.0f, 1.0f);
}

}  // namespace

void MixVoices(std::span<Voice> voices, float* out, int frames, AudioFormat format) {
  if (frames <= 0 || format.channels <= 0 || format.sampleRate <= 0) return;
  for (Voice& v : voices) {
    if (v.ended || !v.clip || !v.clip->hasSamples() || v.clip->sampleRate <= 0) continue;
    MixVoice(v, out, frames, format);
  }
}

// ==== the limiter =============================================================================

Limiter::Limiter(AudioFormat format)
    : channels_(std::max(format.channels, 1)),
      releaseStep_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(format.sampleRate, 1))))) {}

void Limiter::Process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    float* frame = samples + static_cast<std::size_t>(i) * channels_;
    float peak = 0;
    for (int ch = 0; ch < channels_; ++ch) peak = std::max(peak, std::fabs(frame[ch]));
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    gain_ = std::min(needed, gain_ + (1.0f - gain_) * releaseStep_);
    for (int ch = 0; ch < channels_; ++ch) frame[ch] *= gain_;
  }
}

// ==== the mixer ===============================================================================

void Mixer::Render(float* out, int frames) {
  const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * format_.channels;
  std::fill(out, out + count, 0.0f);
  {
    std::lock_guard lock(mutex_);
    MixVoices(voices_, out, frames, format_);
  }
  limiter_.Process(out, std::max(frames, 0));
}

void Mixer::Sync(World& world) {
  // A clip loaded with its length only gets its samples here, on the game's thread and before
  // the device can see it; one that cannot be decoded stops its source.
  const std::vector<AudioSource*>& sources = world.All<AudioSource>();
  for (AudioSource* s : sources)
    if (s && s->isPlaying() && s->clip && !s->clip->hasSamples() && !EnsureSamples(*s->clip)) s->Stop();
  std::lock_guard lock(mutex_);
  std::vector<Voice> next;
  next.reserve(sources.size());
  for (AudioSource* s : sources) {
    if (!s) continue;
    Voice* v = FindVoice(voices_, s->id());
    // A voice whose source the game left alone since the last frame: the source follows the
    // device. Anything else (a new Play, a seek, another clip) restarts the voice from the source.
    const bool untouched = v && v->clip == s->clip && s->isPlaying() && s->playheadFrames() == v->syncedPlayhead;
    if (untouched && v->ended) {
      s->Stop();
      continue;
    }
    Voice voice;
    if (untouched) {
      s->SetPlayheadFrames(v->playhead);
      voice = std::move(*v);
    } else {
      if (!s->isPlaying() || !s->clip || !s->clip->hasSamples()) continue;
      voice = Voice{.source = s->id(), .clip = s->clip, .playhead = s->playheadFrames()};
    }
    voice.gain = GainOf(*s);
    voice.loop = s->loop;
    voice.syncedPlayhead = s->playheadFrames();
    next.push_back(std::move(voice));
  }
  voices_ = std::move(next);
}

std::size_t Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

}  // namespace casita
