// Writes the generator's clips as 16-bit PCM WAV files (RIFF, little-endian), the format the
// game's resource loader reads.
#pragma once

#include <string>

#include "Dsp.h"

namespace casita::sound {

// Quantises `buffer` (floats in -1..1, rounded, clamped) and writes it to `path`, creating the
// folders on the way. False, with `error` filled, when the file cannot be written.
bool WriteWav16(const std::string& path, const Buffer& buffer, std::string& error);

}  // namespace casita::sound
