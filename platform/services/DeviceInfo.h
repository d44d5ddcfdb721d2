// Facts about the device the game runs on, as a phone would give them: the app's package
// identifier, the system language by its English name, a unique device identifier and today's
// local date. Each can be overridden (tests; --lang for the language).
#pragma once

#include <optional>
#include <string>

namespace casita {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

class DeviceInfo {
 public:
  // The app's identifier in the store (what the phone's manifest would give).
  static constexpr const char* kPackageIdentifier = "com.lumora.casita";

  static std::string PackageIdentifier();
  // "Spanish", "Portuguese", "German", ... ; "Unknown" when nothing says. Taken from, in order:
  // the override, the --lang option (a language code such as "es" or "pt_BR"), then the
  // environment's LC_ALL, LC_MESSAGES and LANG.
  static std::string SystemLanguageName();
  // Lower-case hex, stable for this machine (derived from /etc/machine-id, never the id itself);
  // empty when the machine has none.
  static std::string UniqueIdentifier();
  static LocalDate Today();

  // English name of a language code ("es", "ES", "pt_BR.UTF-8"); empty when it is not known.
  static std::string LanguageNameForCode(const std::string& code);

  // ---- test seams ----
  static inline std::optional<std::string> languageOverride;
  static inline std::optional<std::string> uniqueIdOverride;
  static inline std::optional<LocalDate> dateOverride;
  static void ClearOverrides() {
    languageOverride.reset();
    uniqueIdOverride.reset();
    dateOverride.reset();
  }
};

}  // namespace casita
