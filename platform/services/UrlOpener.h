// The one way the game leaves itself: opening an outside address in the system's browser or store
// app. Only well-formed http(s) addresses pass; anything else is refused with a log line. The
// system opener (xdg-open) is started with an argument vector, never through a shell.
//
//   UrlOpener::Open("https://play.google.com/store/apps/details?id=" + DeviceInfo::PackageIdentifier());
//
// Tests (and headless runs) never start a browser: RecordInto() keeps the addresses that pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace casita {

class UrlOpener {
 public:
  static constexpr std::size_t kMaxAddressLength = 2048;  // characters
  static constexpr const char* kSystemOpener = "xdg-open";

  // Checks the address, then hands it to the system opener (or the recorder). True when it was
  // handed on; false when it was refused or the opener could not be started (both logged).
  static bool Open(std::string_view address);

  // True for an absolute http or https address with a plain host name (or IPv4 address), an
  // optional port, and a path, query and fragment made only of the characters addresses allow
  // (percent escapes included). `why` says what is wrong otherwise.
  static bool IsAllowed(std::string_view address, std::string* why = nullptr);

  // Test seam: while a recorder is set, addresses that pass the check are appended to it instead
  // of being opened. nullptr puts the system opener back.
  static void RecordInto(std::vector<std::string>* recorder);
};

}  // namespace casita
