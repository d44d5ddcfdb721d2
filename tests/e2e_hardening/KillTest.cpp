// The game killed outright while a child drops items: SIGKILL at a random moment after the first
// record reached the preference file, a few times over on the same file. The test reads the file
// through a connection of its own while the game runs; after each kill the file must pass
// SQLite's integrity check, open without being moved aside, and still hold every record the
// test saw committed, each a whole six-field record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using casita::test::ReadFile;

// The game's environment, inherited from this program: offscreen video, no sound card, and no
// leak checker for the allocations SDL and Mesa keep (set here, after this program's own
// sanitizer has read its options).
const bool kGameEnvironment = [] {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  return true;
}();

constexpr int kKills = 4;                                       // few: each is a whole boot
constexpr std::chrono::milliseconds kPollEvery(15);             // reading the file while it is written
constexpr std::chrono::milliseconds kLatestKill(1500);          // after the first committed record
constexpr std::chrono::seconds kBootTimeout(120);               // sanitizers and a loaded machine

// The entries of the preference file, read without the game's code; empty when it cannot be
// read at this moment (the game may be creating it).
std::map<std::string, std::string> Records(const fs::path& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'AAA%'", -1, &rows, nullptr) == SQLITE_OK) {
    while (sqlite3_step(rows) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
      if (k && v) out[k] = v;
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return out;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* check = nullptr;
  std::string verdict = "cannot open";
  // Read-write, as the game's next start opens it: a journal left by the kill is recovered first.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
    verdict.clear();
    while (sqlite3_step(check) == SQLITE_ROW)
      verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) + std::string(";");
  }
  sqlite3_finalize(check);
  sqlite3_close(db);
  return verdict;
}

// Six '#'-separated fields: three numbers, "0" or "1", two integers.
bool WholeRecord(const std::string& value) {
  std::vector<std::string> fields;
  std::stringstream ss(value);
  for (std::string f; std::getline(ss, f, '#');) fields.push_back(f);
  if (fields.size() != 6) return false;
  for (int i : {0, 1, 2, 4, 5}) {
    try {
      std::size_t used = 0;
      std::stod(fields[static_cast<std::size_t>(i)], &used);
      if (used != fields[static_cast<std::size_t>(i)].size()) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return fields[3] == "0" || fields[3] == "1";
}

// The game started without waiting for it, stdout and stderr into its folder.
pid_t StartGame(const fs::path& dir, const fs::path& prefs) {
  std::vector<std::string> argv = {CASITA_GAME_BINARY, "--headless", "--size", "960x540", "--prefs", prefs.string(),
                                   "--script", (fs::path(CASITA_HARDENING_SCRIPTS) / "drops.txt").string()};
  std::vector<char*> args;
  for (auto& s : argv) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(KillTest, SigkillDuringDropsLosesNoCommittedRecordAndLeavesTheFileWhole) {
  const fs::path dir = fs::temp_directory_path() / ("casita-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path prefs = dir / "prefs.sqlite3";
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));

  std::map<std::string, std::vector<std::string>> seen;  // every value seen committed, per key
  int killsDuringDrops = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const fs::path runDir = dir / ("run" + std::to_string(run));
    fs::create_directories(runDir);
    const std::size_t keysBefore = Records(prefs).size();
    const pid_t pid = StartGame(runDir, prefs);
    ASSERT_GT(pid, 0);

    // Wait for a save of this run (a new key, or a known key with a new value), then kill at a
    // random moment within the drops that follow.
    const auto bootDeadline = Clock::now() + kBootTimeout;
    std::optional<Clock::time_point> killAt;
    const std::map<std::string, std::string> atStart = Records(prefs);
    bool exited = false;
    int status = 0;
    while (!exited) {
      for (const auto& [key, value] : Records(prefs)) {
        auto& values = seen[key];
        if (values.empty() || values.back() != value) values.push_back(value);
        const auto before = atStart.find(key);
        if (!killAt && (before == atStart.end() || before->second != value))
          killAt = Clock::now() + std::chrono::milliseconds(random() % kLatestKill.count());
      }
      if (killAt && Clock::now() >= *killAt) break;
      ASSERT_LT(Clock::now(), bootDeadline) << "no drop was saved: " << ReadFile(runDir / "stderr.txt");
      exited = ::waitpid(pid, &status, WNOHANG) == pid;
      std::this_thread::sleep_for(kPollEvery);
    }
    if (!exited) {
      ::kill(pid, SIGKILL);
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++killsDuringDrops;
    }

    EXPECT_EQ(IntegrityCheck(prefs), "ok;");
    const std::map<std::string, std::string> after = Records(prefs);
    EXPECT_GE(after.size(), keysBefore);
    for (const auto& [key, values] : seen) {
      const auto it = after.find(key);
      ASSERT_NE(it, after.end()) << key << " was committed and is gone";
      EXPECT_TRUE(WholeRecord(it->second)) << key << " = " << it->second;
      // The value is the last one seen, or one committed after it that the poll missed.
      if (std::find(values.begin(), values.end(), it->second) != values.end()) {
        EXPECT_EQ(it->second, values.back()) << key << " went back to an older record";
      }
    }
    EXPECT_FALSE(fs::exists(prefs.string() + ".damaged-1"));
  }
  EXPECT_GE(killsDuringDrops, kKills - 1) << "the drops ended before most kills";
  EXPECT_GE(seen.size(), 3u) << "fewer items saved than the script drops";
  fs::remove_all(dir);
}

}  // namespace
