// Device facts on the desktop: language from --lang or the locale variables, the device id from
// the machine id (hashed, so the raw id never leaves the machine), the date from the local clock.
#include "platform/services/DeviceInfo.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>

#include "platform/app/AppSettings.h"

namespace casita {
namespace {

struct LanguageName {
  const char* code;
  const char* name;
};

// ISO 639-1 codes and the English names a phone reports for them.
constexpr LanguageName kLanguages[] = {
    {"en", "English"},   {"es", "Spanish"},    {"fr", "French"},     {"pt", "Portuguese"}, {"it", "Italian"},
    {"de", "German"},    {"nl", "Dutch"},      {"ca", "Catalan"},    {"eu", "Basque"},     {"gl", "Galician"},
    {"ru", "Russian"},   {"pl", "Polish"},     {"sv", "Swedish"},    {"da", "Danish"},     {"fi", "Finnish"},
    {"nb", "Norwegian"}, {"no", "Norwegian"},  {"cs", "Czech"},      {"sk", "Slovak"},     {"el", "Greek"},
    {"tr", "Turkish"},   {"ar", "Arabic"},     {"he", "Hebrew"},     {"ja", "Japanese"},   {"ko", "Korean"},
    {"zh", "Chinese"},   {"hu", "Hungarian"},  {"ro", "Romanian"},   {"uk", "Ukrainian"},  {"bg", "Bulgarian"},
    {"hr", "Croatian"},  {"sl", "Slovenian"},  {"et", "Estonian"},   {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"id", "Indonesian"}, {"vi", "Vietnamese"}, {"th", "Thai"},      {"is", "Icelandic"},  {"af", "Afrikaans"},
};

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= kFnvPrime;
  }
  return hash;
}

std::string ReadMachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id)) {
      while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
      if (!id.empty()) return id;
    }
  }
  return {};
}

std::string HashedDeviceId() {
  const std::string machine = ReadMachineId();
  if (machine.empty()) return {};
  // Two differently salted hashes give 32 hex digits, the length phones use for such ids.
  const std::uint64_t a = Fnv1a("casita-device-a:" + machine, kFnvOffset);
  const std::uint64_t b = Fnv1a("casita-device-b:" + machine, kFnvOffset);
  char out[33];
  std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return out;
}

}  // namespace

std::string DeviceInfo::PackageIdentifier() { return kPackageIdentifier; }

std::string DeviceInfo::LanguageNameForCode(const std::string& code) {
  std::string lang;
  for (char c : code) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const LanguageName& l : kLanguages)
    if (lang == l.code) return l.name;
  return {};
}

std::string DeviceInfo::SystemLanguageName() {
  if (languageOverride) return *languageOverride;
  if (!AppSettings::lang.empty()) {
    const std::string name = LanguageNameForCode(AppSettings::lang);
    if (!name.empty()) return name;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // The first variable that is set decides, as the C library does; "C" means no language.
    const std::string name = LanguageNameForCode(value);
    return name.empty() ? "Unknown" : name;
  }
  return "Unknown";
}

std::string DeviceInfo::UniqueIdentifier() {
  if (uniqueIdOverride) return *uniqueIdOverride;
  static const std::string id = HashedDeviceId();
  return id;
}

LocalDate DeviceInfo::Today() {
  if (dateOverride) return *dateOverride;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace casita
