// The one diagnostic log of the game. Lines are fixed strings (behaviours write exactly what
// their design says, e.g. "AA" or "No Rate show inter"; engine subsystems prefix theirs, e.g.
// "prefs: ..."). Every line goes to a ring buffer that tests read, to a file when one is set,
// and to stderr when verbose. Safe to call from any thread (the preference writer logs too).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace casita {

class Log {
 public:
  static constexpr std::size_t kRingCapacity = 4096;  // lines kept in memory

  static void Write(std::string_view line);

  // Everything still in the ring buffer, oldest first.
  static std::vector<std::string> Lines();
  // How many buffered lines equal `line` exactly / contain `part`.
  static int Count(std::string_view line);
  static bool Contains(std::string_view part);
  static void Clear();

  // Appends every later line to `path` (empty closes the file). False if it cannot be opened.
  static bool SetFile(const std::string& path);
  static void SetVerbose(bool verbose);
};

}  // namespace casita
