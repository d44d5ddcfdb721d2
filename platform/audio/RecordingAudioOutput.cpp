// Rendering the mixer by game time and writing the WAV file.
#include "platform/audio/RecordingAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace casita {
namespace {

// Turns game time into sound held in memory, then into a WAV file. Each Frame call renders what
// its delta time is worth onto the end of one growing buffer, and Save converts that buffer to
// 16-bit integers behind a 44-byte header. The Put helpers emit the low byte first, as WAV
// requires, whatever the machine's byte order.
void PutU32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  f.write(b, 4);
}
void PutU16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

}  // namespace

RecordingAudioOutput::RecordingAudioOutput(AudioFormat format) : mixer_(format) {}

void RecordingAudioOutput::Frame(World& world) {
  const AudioFormat f = mixer_.format();
  // At 48000 Hz a delta of 1/144 s owes about 333.33 frames: 333 are rendered and the fraction is
  // carried over, so rounding does not build up into drift.
  owedFrames_ += static_cast<double>(Time::deltaTime) * f.sampleRate;
  const int frames = static_cast<int>(std::floor(owedFrames_));
  owedFrames_ -= frames;
  if (frames > 0) {
    const std::size_t at = samples_.size();
    samples_.resize(at + static_cast<std::size_t>(frames) * f.channels);
    mixer_.Render(samples_.data() + at, frames);
  }
  // Syncing comes last, so a source started during this step is first heard in the next call's
  // render.
  mixer_.Sync(world);
}

bool RecordingAudioOutput::Save(const std::string& wavFile) const {
  std::ofstream f(wavFile, std::ios::binary);
  if (!f) {
    Log::Write("audio: cannot write " + wavFile);
    return false;
  }
  const AudioFormat fmt = mixer_.format();
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  f.write("RIFF", 4);
  PutU32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  PutU32(f, 16);
  PutU16(f, 1);  // PCM
  PutU16(f, static_cast<std::uint16_t>(fmt.channels));
  PutU32(f, static_cast<std::uint32_t>(fmt.sampleRate));
  PutU32(f, static_cast<std::uint32_t>(fmt.sampleRate * fmt.channels * 2));
  PutU16(f, static_cast<std::uint16_t>(fmt.channels * 2));
  PutU16(f, 16);
  f.write("data", 4);
  PutU32(f, dataBytes);
  for (float s : samples_) {
    // Clamping precedes the cast because a larger value would not fit 16 bits: 1.5 becomes 32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(f, static_cast<std::uint16_t>(v));
  }
  f.flush();
  if (!f) {
    Log::Write("audio: cannot write " + wavFile);
    return false;
  }
  return true;
}

}  // namespace casita
