// Address checking and the hand-over to xdg-open (posix_spawnp with an argument vector; a small
// detached thread reaps the child so no zombie is left behind).
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/app/AppSettings.h"
#include "platform/log/Log.h"

extern char** environ;

namespace casita {
namespace {

constexpr std::size_t kMaxHostLength = 253;   // characters, as DNS allows
constexpr std::size_t kMaxLabelLength = 63;   // characters of one dot-separated label
constexpr std::size_t kLoggedAddressLength = 200;  // longer addresses are cut in log lines

std::mutex gRecorderMutex;
std::vector<std::string>* gRecorder = nullptr;

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters a path, query or fragment may hold as they stand (RFC 3986 unreserved, sub-delims
// and the gen-delims that are not brackets).
bool IsAddressChar(char c) {
  if (IsAsciiAlnum(c)) return true;
  return std::strchr("-._~!$&'()*+,;=:@/?#", c) != nullptr && c != '\0';
}

// "http://" or "https://" in any case; the length of the prefix, or 0.
std::size_t SchemeLength(std::string_view a) {
  auto starts = [&](std::string_view prefix) {
    if (a.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != prefix[i]) return false;
    return true;
  };
  if (starts("https://")) return 8;
  if (starts("http://")) return 7;
  return 0;
}

bool IsAllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool CheckHost(std::string_view host, std::string* why) {
  if (host.empty()) return Fail(why, "no host");
  if (host.size() > kMaxHostLength) return Fail(why, "host name too long");
  std::size_t labels = 0, digitLabels = 0, start = 0;
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    if (dot == std::string_view::npos) dot = host.size();
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty() || label.size() > kMaxLabelLength) return Fail(why, "malformed host name");
    if (label.front() == '-' || label.back() == '-') return Fail(why, "malformed host name");
    for (char c : label)
      if (!IsAsciiAlnum(c) && c != '-') return Fail(why, "host name holds a character it may not");
    ++labels;
    if (IsAllDigits(label)) {
      ++digitLabels;
      if (label.size() > 3 || std::stoi(std::string(label)) > 255) return Fail(why, "malformed IPv4 address");
    }
    start = dot + 1;
  }
  // A host of numbers only must be a dotted IPv4 address; "http://12345" is not one.
  if (digitLabels == labels && labels != 4) return Fail(why, "malformed IPv4 address");
  return true;
}

bool CheckPort(std::string_view port, std::string* why) {
  if (!IsAllDigits(port) || port.size() > 5) return Fail(why, "malformed port");
  const int value = std::stoi(std::string(port));
  if (value < 1 || value > 65535) return Fail(why, "port out of range");
  return true;
}

bool CheckRest(std::string_view rest, std::string* why) {
  bool inFragment = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return Fail(why, "broken percent escape");
      i += 2;
      continue;
    }
    if (c == '#') {
      if (inFragment) return Fail(why, "second '#'");
      inFragment = true;
      continue;
    }
    if (!IsAddressChar(c)) return Fail(why, "holds a character addresses may not (space, quote, control or non-ASCII)");
  }
  return true;
}

// The address as it may appear in a log line: printable ASCII only, cut to a sane length.
std::string ForLog(std::string_view address) {
  std::string out;
  for (char c : address.substr(0, kLoggedAddressLength)) {
    const unsigned char u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  if (address.size() > kLoggedAddressLength) out += "...";
  return out;
}

bool Spawn(const std::string& address) {
  // The argument vector is built from copies: posix_spawnp takes char* const[].
  std::string program = UrlOpener::kSystemOpener;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Write(std::string("open: cannot start ") + UrlOpener::kSystemOpener + ": " + std::strerror(rc));
    return false;
  }
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view a, std::string* why) {
  if (a.empty()) return Fail(why, "empty address");
  if (a.size() > kMaxAddressLength) return Fail(why, "address too long");
  const std::size_t scheme = SchemeLength(a);
  if (scheme == 0) return Fail(why, "only http and https addresses are opened");
  const std::string_view afterScheme = a.substr(scheme);
  const std::size_t end = afterScheme.find_first_of("/?#");
  const std::string_view authority = afterScheme.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? std::string_view{} : afterScheme.substr(end);
  // A user part ("http://bank.example@other.example") only serves to mislead.
  if (authority.find('@') != std::string_view::npos) return Fail(why, "user part in the address");
  const std::size_t colon = authority.find(':');
  if (!CheckHost(authority.substr(0, colon), why)) return false;
  if (colon != std::string_view::npos && !CheckPort(authority.substr(colon + 1), why)) return false;
  return CheckRest(rest, why);
}

bool UrlOpener::Open(std::string_view address) {
  std::string why;
  if (!IsAllowed(address, &why)) {
    Log::Write("open: refused '" + ForLog(address) + "': " + why);
    return false;
  }
  {
    std::lock_guard lock(gRecorderMutex);
    if (gRecorder) {
      gRecorder->emplace_back(address);
      return true;
    }
  }
  // A headless run is a test or a demo recording: it must not pop up a browser on the machine.
  if (AppSettings::headless) {
    Log::Write("open: headless run, not opening " + ForLog(address));
    return true;
  }
  Log::Write("open: " + ForLog(address));
  return Spawn(std::string(address));
}

void UrlOpener::RecordInto(std::vector<std::string>* recorder) {
  std::lock_guard lock(gRecorderMutex);
  gRecorder = recorder;
}

}  // namespace casita
