// 16-bit PCM WAV writer of the sound generator (see Wav.h).
#include "Wav.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace casita::sound {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

bool WriteWav16(const std::string& path, const Buffer& buffer, std::string& error) {
  const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(buffer.channels);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);        // size of the PCM format chunk
  PutU16(out, 1);         // PCM
  PutU16(out, channels);
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * channels * 2u);  // bytes per second
  PutU16(out, static_cast<std::uint16_t>(channels * 2));  // bytes per frame
  PutU16(out, 16);        // bits per sample
  out += "data";
  PutU32(out, dataBytes);
  for (const float s : buffer.samples) {
    const long q = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }

  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) {
    error = "cannot create folder for " + path + ": " + ec.message();
    return false;
  }
  // Written beside and renamed over, so an interrupted build never leaves half a clip behind.
  const std::string temp = path + ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
      error = "cannot write " + temp;
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace casita::sound
