// Every clip the sound generator makes: its resource path (as the game loads it, e.g.
// "Audio/pickItemClip"), whether it is music or an effect, and the function that renders it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace casita::sound {

enum class ClipKind { Music, Effect };

struct ClipSpec {
  std::string path;
  ClipKind kind;
  std::function<Buffer(Rng&)> make;
};

inline constexpr int kFirstNoteMidi = 60;  // the keyboard starts at middle C
inline constexpr int kNoteCount = 25;      // two octaves, C4 to C6

// In rendering order: the long clips first, so the threads finish together.
std::vector<ClipSpec> Catalogue();

}  // namespace casita::sound
