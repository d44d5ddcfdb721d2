// Ring buffer, optional file and stderr behind one mutex.
#include "platform/log/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace casita {
namespace {

// Keeps recent log lines in memory and copies each to an optional file and stderr. Every method
// locks the one shared state for its whole body. The mutex is not recursive, so a method must not
// call another while holding it. Queries see only what the ring still holds, not what has been
// pushed out or cleared.
struct LogState {
  std::mutex mutex;
  std::deque<std::string> ring;
  std::FILE* file = nullptr;
  bool verbose = false;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: threads may log during exit
  return *state;
}

}  // namespace

void Log::Write(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.ring.size() >= kRingCapacity) s.ring.pop_front();
  s.ring.emplace_back(line);
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line so the text survives an abort, which need not flush open streams.
    std::fflush(s.file);
  }
  // The explicit length is needed because a string_view may lack a terminating zero.
  if (s.verbose) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> Log::Lines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.ring.begin(), s.ring.end()};
}

int Log::Count(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int n = 0;
  for (const auto& l : s.ring) n += (l == line) ? 1 : 0;
  return n;
}

bool Log::Contains(std::string_view part) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& l : s.ring)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.ring.clear();
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // Cleared before reopening, so a failed open leaves logging to memory rather than to a closed
  // handle.
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetVerbose(bool verbose) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.verbose = verbose;
}

}  // namespace casita
