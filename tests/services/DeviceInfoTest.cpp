// Device facts: the system language's English name from the --lang option or the locale
// variables (in the C library's order of precedence), and a device id that is stable and never
// the raw machine id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/app/AppSettings.h"
#include "platform/services/DeviceInfo.h"

namespace casita {
namespace {

// Locale variables, the language setting and the overrides are process-wide, so the fixture saves
// or clears them around each test. The tests may then change them through Set or by plain
// assignment and leave the cleanup to TearDown.
class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* value = std::getenv(v);
      // The value is copied into a string because a later setenv may invalidate the pointer from
      // getenv. nullopt keeps an unset variable apart from an empty one.
      saved[v] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    savedLang = AppSettings::lang;
    DeviceInfo::ClearOverrides();
  }
  void TearDown() override {
    // A variable that was unset comes back as nullptr, which Set turns into unsetenv.
    for (const auto& [k, v] : saved) Set(k.c_str(), v ? v->c_str() : nullptr);
    AppSettings::lang = savedLang;
    DeviceInfo::ClearOverrides();
  }
  static void Set(const char* variable, const char* value) {
    if (value) ::setenv(variable, value, 1);
    else ::unsetenv(variable);
  }
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> saved;
  std::string savedLang;
};

TEST_F(DeviceInfoTest, LanguageNamesForCodes) {
  // Only the leading language code counts, whatever its case: "pt_BR.UTF-8" is looked up as "pt",
  // "it_IT@euro" as "it". The C and POSIX locales, unknown codes and the empty string give an
  // empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"es", "Spanish"},       {"ES", "Spanish"},  {"pt_BR.UTF-8", "Portuguese"}, {"fr-CA", "French"},
      {"it_IT@euro", "Italian"}, {"de", "German"}, {"en_GB", "English"},        {"C", ""},
      {"POSIX", ""},           {"xx", ""},         {"", ""},
  };
  for (const auto& [code, name] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(DeviceInfo::LanguageNameForCode(code), name);
  }
}

TEST_F(DeviceInfoTest, TheSystemLanguageComesFromTheFirstSourceThatSays) {
  struct Case {
    const char* name;
    const char* option;  // --lang
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"LANG alone", "", nullptr, nullptr, "fr_FR.UTF-8", "French"},
      {"LC_MESSAGES over LANG", "", nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "Italian"},
      {"LC_ALL over both", "", "pt_PT.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", "Portuguese"},
      {"--lang over the environment", "ES", "pt_PT.UTF-8", nullptr, "fr_FR", "Spanish"},
      {"an unknown --lang leaves it to the environment", "zz", nullptr, nullptr, "it_IT", "Italian"},
      {"the C locale names no language", "", nullptr, nullptr, "C.UTF-8", "Unknown"},
      {"nothing set", "", nullptr, nullptr, nullptr, "Unknown"},
      {"an empty variable is skipped", "", "", nullptr, "de_DE.UTF-8", "German"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row writes all four sources, null included, so nothing is left over from the row
    // before.
    AppSettings::lang = c.option;
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(DeviceInfo::SystemLanguageName(), c.expected);
  }
  // The last row left LANG at de_DE.UTF-8, which alone would give German, so Portuguese can only
  // come from the override.
  DeviceInfo::languageOverride = "Portuguese";
  EXPECT_EQ(DeviceInfo::SystemLanguageName(), "Portuguese");
}

TEST_F(DeviceInfoTest, TheDeviceIdIsStableHexAndNotTheMachineId) {
  const std::string id = DeviceInfo::UniqueIdentifier();
  EXPECT_EQ(id, DeviceInfo::UniqueIdentifier());
  if (id.empty()) GTEST_SKIP() << "this machine has no machine id";
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::ifstream in("/etc/machine-id");
  std::string machine;
  std::getline(in, machine);
  // An empty line must not get here: its prefix would be the empty string, which find reports at
  // position 0, and the check would fail.
  if (machine.size() >= 8) {
    EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
  }
}

TEST_F(DeviceInfoTest, TodayIsARealDateUnlessPinned) {
  const LocalDate today = DeviceInfo::Today();
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  // 1999 lies below the 2024 floor checked above, so the real clock cannot produce it.
  DeviceInfo::dateOverride = LocalDate{1999, 12, 31};
  EXPECT_EQ(DeviceInfo::Today().year, 1999);
}

}  // namespace
}  // namespace casita
