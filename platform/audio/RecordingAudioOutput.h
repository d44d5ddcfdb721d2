// A sound output for headless and scripted runs that keeps what the game would have played: the
// mixer renders exactly one frame's worth of sound after each World::Step (by game time), and
// the whole run is written as a 16-bit PCM WAV file at the end. Scripts use it to hear a run
// (`casita --headless --record-audio run.wav --script ...`), tests to check notes and levels.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace casita {

class RecordingAudioOutput final : public AudioOutput {
 public:
  explicit RecordingAudioOutput(AudioFormat format = {});

  std::string name() const override { return "recording"; }
  bool advancesByGameTime() const override { return false; }
  // Renders Time::deltaTime of sound (whole frames, the remainder carried on), then syncs.
  void Frame(World& world) override;

  const std::vector<float>& samples() const { return samples_; }  // interleaved
  AudioFormat format() const { return mixer_.format(); }
  // 16-bit PCM; false (with a log line) when the file cannot be written.
  bool Save(const std::string& wavFile) const;

 private:
  Mixer mixer_;
  std::vector<float> samples_;
  double owedFrames_ = 0;
};

}  // namespace casita
