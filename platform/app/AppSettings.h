// What the command line chose, for the game to read: the text language asked for (--lang; empty
// means the stored or the device's one), whether the run is headless, and the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace casita {

struct AppSettings {
  static inline std::string lang;                   // "es", "en", ... or empty
  static inline bool headless = false;
  static inline std::optional<std::uint32_t> seed;  // --seed, when given
};

}  // namespace casita
