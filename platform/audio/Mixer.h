// The game's own small mixer: the playing audio sources of the world as voices, summed into one
// interleaved float buffer at the output's rate (clips are resampled, mono spread to every
// channel). The device thread calls Render; the main thread calls Sync once a frame, which hands
// the device's progress back to the sources (so `isPlaying` ends with the clip) and the game's
// changes (play, stop, volume) to the device. Both sides meet under one short lock.
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Ref.h"

namespace casita {

class World;

// ==== types ===================================================================================

struct AudioFormat {
  int sampleRate = 48000;  // frames per second
  int channels = 2;        // interleaved
};

// What the device side knows of one playing source.
struct Voice {
  ObjectId source;                          // the AudioSource it plays
  std::shared_ptr<const AudioClip> clip;
  double playhead = 0;                      // clip frames, where the next output frame reads
  float gain = 1;                           // 0 when muted or inactive; the voice still advances
  bool loop = false;
  bool ended = false;                       // passed the end of a clip that does not loop
  double syncedPlayhead = 0;                // the source's playhead as Sync last left it
};

// Adds `frames` output frames of every voice into `out` (frames * format.channels floats, not
// cleared here) and moves the voices on; silent voices advance as well.
void MixVoices(std::span<Voice> voices, float* out, int frames, AudioFormat format);

// Keeps the sum of many voices (a glissando on the keyboard, effects over music) below full
// scale without clipping: the gain drops at once to what the loudest channel of a frame needs
// to stay under the ceiling and recovers smoothly afterwards, so loud passages get quieter
// instead of square-topped. Below the ceiling the sound passes unchanged.
class Limiter {
 public:
  static constexpr float kCeiling = 0.89f;          // about -1 dBFS
  static constexpr float kReleaseSeconds = 0.25f;   // time constant of the recovery

  explicit Limiter(AudioFormat format);
  // In place, `frames` interleaved frames.
  void Process(float* samples, int frames);
  float gain() const { return gain_; }

 private:
  int channels_;
  float releaseStep_;  // fraction of the way back to 1 per frame
  float gain_ = 1;
};

// ==== the mixer ===============================================================================

class Mixer {
 public:
  explicit Mixer(AudioFormat format) : format_(format), limiter_(format) {}

  AudioFormat format() const { return format_; }

  // Main thread, once a frame: sources take over what the device played (and stop at the end
  // of their clip); voices follow the sources' play, stop, seek, volume, mute and loop.
  void Sync(World& world);
  // Device thread: writes `frames` frames (cleared, mixed, limited below full scale).
  void Render(float* out, int frames);

  std::size_t VoiceCount() const;

 private:
  AudioFormat format_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  Limiter limiter_;  // device thread only
};

}  // namespace casita
