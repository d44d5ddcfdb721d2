// Failed checks: a log line, or an abort where they are fatal.
#include "platform/log/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace casita {
namespace {

// -1: not decided yet (read from the environment on first use).
std::atomic<int> fatal{-1};
std::atomic<int> failures{0};

}  // namespace

bool ChecksAreFatal() {
  int f = fatal.load();
  if (f < 0) {
    const char* env = std::getenv("CASITA_CHECKS");
    f = env && std::strcmp(env, "fatal") == 0 ? 1 : 0;
    fatal.store(f);
  }
  return f == 1;
}

void SetChecksFatal(bool f) { fatal.store(f ? 1 : 0); }

int CheckFailures() { return failures.load(); }

bool CheckFailed(const char* what, const char* file, int line) {
  ++failures;
  const std::string text = std::string("check failed: ") + what + " (" + file + ":" + std::to_string(line) + ")";
  Log::Write(text);
  if (ChecksAreFatal()) {
    std::fprintf(stderr, "casita: %s\n", text.c_str());
    std::abort();
  }
  return false;
}

}  // namespace casita
