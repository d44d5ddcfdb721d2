// Strict reader of the generated WAV files for the sound checks: it insists on exactly what
// the generator promises (RIFF/WAVE, PCM, 16-bit, 44.1 kHz, mono or stereo, sizes that add up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace casita::soundtest {

struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved

  int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
  // One channel as floats in -1..1.
  std::vector<double> Channel(int c) const;
  // The channels averaged, as floats in -1..1.
  std::vector<double> Mono() const;
};

// Reads `path`; on any fault returns false and says what was wrong in `error`.
bool ReadWav(const std::string& path, WavFile& out, std::string& error);

}  // namespace casita::soundtest
