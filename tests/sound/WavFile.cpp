// Strict WAV reader of the sound checks (see WavFile.h).
#include "WavFile.h"

#include <fstream>
#include <iterator>

namespace casita::soundtest {
namespace {

// Assembles four bytes little-endian, as RIFF stores them, whatever the host's byte order. Each
// goes through unsigned char first, since a negative plain char would spread its sign over the
// higher bytes. 44 AC 00 00 (hex) gives 44100.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::vector<double> WavFile::Channel(int c) const {
  std::vector<double> out(Frames());
  // Samples are interleaved: in stereo, channel 1 of frame 3 is sample 3 * 2 + 1 = 7. Dividing by
  // 32768 maps -32768 to exactly -1, and 32767 to just under 1.
  for (int i = 0; i < Frames(); ++i) out[i] = samples[static_cast<std::size_t>(i) * channels + c] / 32768.0;
  return out;
}

std::vector<double> WavFile::Mono() const {
  std::vector<double> out(Frames(), 0.0);
  for (int c = 0; c < channels; ++c) {
    const std::vector<double> ch = Channel(c);
    for (int i = 0; i < Frames(); ++i) out[i] += ch[i] / channels;
  }
  return out;
}

bool ReadWav(const std::string& path, WavFile& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "missing";
    return false;
  }
  const std::string b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  // The RIFF size leaves out its own first eight bytes, so a 44-byte file must say 36. Extra bytes
  // at the end fail here too.
  if (U32(b, 4) != b.size() - 8) {
    error = "RIFF size does not match the file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // Tested before the body is read, so the fixed offsets below stay inside the string once a
    // chunk has its minimum size.
    if (body + size > b.size()) {
      error = "chunk '" + id + "' runs past the end";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16 || U16(b, body) != 1) {
        error = "format is not PCM";
        return false;
      }
      out.channels = U16(b, body + 2);
      out.sampleRate = static_cast<int>(U32(b, body + 4));
      out.bitsPerSample = U16(b, body + 14);
      const std::uint32_t blockAlign = U16(b, body + 12), byteRate = U32(b, body + 8);
      // 16-bit stereo at 44100 Hz needs a block align of 4 and a byte rate of 176400.
      if (blockAlign != out.channels * out.bitsPerSample / 8u || byteRate != blockAlign * out.sampleRate) {
        error = "inconsistent block align or byte rate";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || out.bitsPerSample != 16 || out.channels < 1) {
        error = "data before a 16-bit PCM format chunk";
        return false;
      }
      if (size % (2u * out.channels) != 0) {
        error = "data is not a whole number of frames";
        return false;
      }
      out.samples.resize(size / 2);
      for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
      return true;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte that its size
    // does not count.
    at = body + size + (size & 1);
  }
  error = "no data chunk";
  return false;
}

}  // namespace casita::soundtest
