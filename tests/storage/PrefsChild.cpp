// A small program for the preference store's crash tests: it saves, says so on stdout, and is
// killed by the test with SIGKILL at a moment of the test's choosing.
//   casita_prefs_child FILE once    saves three values once, prints "saved", then waits
//   casita_prefs_child FILE count   saves 1, 2, 3, ... as an int and a string, printing each
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/storage/PlayerPrefs.h"

namespace {

void Say(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  using casita::PlayerPrefs;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE once|count\n", argv[0]);
    return 2;
  }
  PlayerPrefs::Open(argv[1]);
  if (PlayerPrefs::Current().IsInMemory()) return 4;
  if (std::strcmp(argv[2], "once") == 0) {
    PlayerPrefs::SetInt("coins", 1234);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("CharacterPP7", "3#1#2");
    PlayerPrefs::Save();
    Say("saved");
    for (;;) ::pause();
  }
  if (std::strcmp(argv[2], "count") == 0) {
    for (int n = 1;; ++n) {
      PlayerPrefs::SetInt("counter", n);
      PlayerPrefs::SetString("counterText", std::to_string(n));
      PlayerPrefs::Save();
      Say(std::to_string(n));
    }
  }
  return 2;
}
