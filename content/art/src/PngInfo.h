// Reads a PNG's width and height from its header without decoding it; the manifest describes
// hand-made replacements by their real size, and the art tests compare against it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace casita::art {

inline bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (h[i] != kSignature[i]) return false;
  }
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  auto be32 = [&](int at) {
    return static_cast<std::uint32_t>(h[at]) << 24 | static_cast<std::uint32_t>(h[at + 1]) << 16 |
           static_cast<std::uint32_t>(h[at + 2]) << 8 | static_cast<std::uint32_t>(h[at + 3]);
  };
  const std::uint32_t w = be32(16), hh = be32(20);
  if (w == 0 || hh == 0 || w > 1u << 24 || hh > 1u << 24) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

}  // namespace casita::art
