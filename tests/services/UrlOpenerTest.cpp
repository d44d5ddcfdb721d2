// The address opener: which addresses pass, that refusals are logged and never reach the system
// opener, and that an address reaches the opener as one untouched argument (no shell between).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/AppSettings.h"
#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"

namespace casita {
namespace {

// One row of the address table. For refused addresses `why` needs real text, since an empty string
// is found in any reason and would check nothing; allowed rows leave it empty.
struct AddressCase {
  const char* address;
  bool allowed;
  const char* why;  // part of the reason when refused
};

TEST(UrlOpenerTest, OnlyWellFormedHttpAddressesPass) {
  // Some rows differ from a passing one in a single detail. The escaped %C3%A9 passes while the
  // same two raw bytes do not, and port 8080 passes while 0, 99999 and an empty port fail. A host
  // made only of digits, such as 12345, is judged as an IPv4 address.
  const AddressCase cases[] = {
      {"https://play.google.com/store/apps/details?id=com.lumora.casita", true, ""},
      {"http://example.org", true, ""},
      {"HTTPS://Example.ORG/Path", true, ""},
      {"https://localhost:8080/a?b=c&d=e#top", true, ""},
      {"https://192.168.1.20/x", true, ""},
      {"https://example.org/caf%C3%A9;x=(1)*$,!'~", true, ""},
      {"", false, "empty"},
      {"market://details?id=com.lumora.casita", false, "only http and https"},
      {"javascript:alert(1)", false, "only http and https"},
      {"file:///etc/passwd", false, "only http and https"},
      {"ftp://example.org", false, "only http and https"},
      {"-https://example.org", false, "only http and https"},
      {"https://", false, "no host"},
      {"https:///path", false, "no host"},
      {"https://bank.example@evil.example/", false, "user part"},
      {"https://exa mple.org", false, "host name holds"},
      {"https://example.org/a b", false, "character addresses may not"},
      {"https://example.org/\"quoted\"", false, "character addresses may not"},
      {"https://example.org/a\nb", false, "character addresses may not"},
      {"https://example.org/caf\xC3\xA9", false, "character addresses may not"},
      {"https://example.org/%zz", false, "percent escape"},
      {"https://example.org/%4", false, "percent escape"},
      {"https://example.org:0/", false, "port"},
      {"https://example.org:99999/", false, "port"},
      {"https://example.org:/", false, "port"},
      {"https://-bad-.org/", false, "malformed host"},
      {"https://a..b/", false, "malformed host"},
      {"https://999.1.1.1/", false, "IPv4"},
      {"https://12345/", false, "IPv4"},
      {"https://[::1]/", false, "host name holds"},
      {"https://example.org/a#b#c", false, "second '#'"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    std::string why;
    EXPECT_EQ(UrlOpener::IsAllowed(c.address, &why), c.allowed) << why;
    if (!c.allowed) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
  // The path alone is already as long as the limit, so the 20 characters in front of it push the
  // address over.
  EXPECT_FALSE(UrlOpener::IsAllowed("https://example.org/" + std::string(UrlOpener::kMaxAddressLength, 'a')));
}

TEST(UrlOpenerTest, RefusedAddressesAreLoggedAndNeverHandedOn) {
  std::vector<std::string> recorded;
  // While a recorder is set, accepted addresses go into this vector. The recorder is process-wide
  // and must be taken off before the local vector ends.
  UrlOpener::RecordInto(&recorded);
  Log::Clear();
  EXPECT_FALSE(UrlOpener::Open("javascript:alert(1)"));
  // The two control characters, \x01 and \x1b, should each appear as '?' in the log, while the
  // printable "[2J" stays.
  EXPECT_FALSE(UrlOpener::Open(std::string("https://example.org/\x01\x1b[2J")));
  EXPECT_TRUE(UrlOpener::Open("https://example.org/ok"));
  UrlOpener::RecordInto(nullptr);
  EXPECT_EQ(recorded, std::vector<std::string>{"https://example.org/ok"});
  EXPECT_TRUE(Log::Contains("open: refused 'javascript:alert(1)': only http and https addresses are opened"));
  // Control characters never reach the log as they are.
  EXPECT_TRUE(Log::Contains("open: refused 'https://example.org/??[2J'"));
}

// Runs the real launch path against a script that takes the place of xdg-open. The process id in
// the directory name keeps test processes running at the same time apart.
class SystemOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("casita-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A stand-in for xdg-open that writes each argument it gets on a line of its own.
    const auto script = dir / "xdg-open";
    // The script writes to a temporary name and then renames it, so args.txt is complete from the
    // moment it exists and WaitForArgs cannot read half of it. The unnamed stream closes at the
    // end of this statement, before the script is run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args.txt").string()
                          << ".tmp\"\nmv \"" << (dir / "args.txt").string() << ".tmp\" \"" << (dir / "args.txt").string()
                          << "\"\n";
    ::chmod(script.c_str(), 0755);
    // The script's directory goes in front of the old path, so it is found before an installed
    // xdg-open, while the script itself can still find mv.
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    savedHeadless = AppSettings::headless;
    // A headless run does not start the opener, so the flag has to be off here whatever the test
    // run was started with.
    AppSettings::headless = false;
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    AppSettings::headless = savedHeadless;
    std::filesystem::remove_all(dir);
  }
  std::string WaitForArgs() {
    const auto file = dir / "args.txt";
    // The opener runs as a separate process, so the file is polled for up to 500 times 10 ms,
    // about 5 s. If it never comes, the result is an empty string and the caller's comparison
    // fails instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir;
  std::string savedPath;
  bool savedHeadless = false;
};

TEST_F(SystemOpenerTest, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
  // Every character here would mean something to a shell.
  const std::string address = "https://example.org/a;touch$(id)&b='c'*d!e";
  ASSERT_TRUE(UrlOpener::IsAllowed(address));
  ASSERT_TRUE(UrlOpener::Open(address));
  // The script ends each argument with a newline, so an address split in two would show an extra
  // line and one changed by a shell would differ in its text.
  EXPECT_EQ(WaitForArgs(), address + "\n");
}

TEST_F(SystemOpenerTest, AMissingOpenerIsLoggedNotFatal) {
  ::setenv("PATH", dir.string().c_str(), 1);
  // PATH now holds just this directory, so with the script removed an installed xdg-open cannot be
  // found either.
  std::filesystem::remove(dir / "xdg-open");
  Log::Clear();
  EXPECT_FALSE(UrlOpener::Open("https://example.org/"));
  EXPECT_TRUE(Log::Contains("open: cannot start xdg-open"));
}

TEST_F(SystemOpenerTest, AHeadlessRunNeverStartsTheOpener) {
  AppSettings::headless = true;
  Log::Clear();
  EXPECT_TRUE(UrlOpener::Open("https://example.org/quiet"));
  // Gives an opener started by mistake time to write its file; checking at once could pass too
  // early.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
  EXPECT_TRUE(Log::Contains("open: headless run, not opening https://example.org/quiet"));
}

}  // namespace
}  // namespace casita
