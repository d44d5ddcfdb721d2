// Durability when the game is killed outright: a child process saves, the test sends SIGKILL
// shortly after, and the reopened file must hold what was saved, whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "storage/PrefFixture.h"

extern char** environ;

namespace casita {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long after a Save() returned the child may be killed with the save still expected on disk.
constexpr milliseconds kKillAfterSave{50};
constexpr milliseconds kChildStartTimeout{20000};

// The child program, reading its stdout line by line with the time each line arrived.
class Child {
 public:
  Child(const std::string& file, const char* mode) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const char* argv[] = {CASITA_PREFS_CHILD, file.c_str(), mode, nullptr};
    if (posix_spawn(&pid_, CASITA_PREFS_CHILD, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) KillAndReap();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Started() const { return pid_ > 0; }

  // The next line, or nothing when none comes before `timeout` or the child has gone.
  std::optional<std::string> ReadLine(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // True when the child was still running and died of the SIGKILL.
  bool KillAndReap() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};

using PrefKillTest = PrefFixture;

TEST_F(PrefKillTest, ASaveSurvivesSigkillSoonAfter) {
  const std::string file = PathOf("prefs.sqlite3");
  Child child(file, "once");
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.ReadLine(kChildStartTimeout), "saved");
  std::this_thread::sleep_for(kKillAfterSave);
  ASSERT_TRUE(child.KillAndReap());

  auto store = PrefStore::Open(file);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("CharacterPP7"), "3#1#2");
  EXPECT_FALSE(Exists(file + ".damaged-1"));
}

// The child saves as fast as it can, so saves are always queued behind a commit when it dies.
// Whatever it reported saved at least kKillAfterSave before the kill must be there (or a later
// save), and the int and the string, saved together, must agree.
class PrefKillWhileCountingTest : public PrefFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PrefKillWhileCountingTest, TheFileHoldsARecentSaveWhole) {
  const std::string file = PathOf("prefs.sqlite3");
  Child child(file, "count");
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.ReadLine(kChildStartTimeout).has_value()) << "the child did not start counting";

  std::vector<std::pair<int, Clock::time_point>> reports;
  const auto killAt = Clock::now() + milliseconds(GetParam());
  while (Clock::now() < killAt)
    if (auto line = child.ReadLine(milliseconds(5))) reports.emplace_back(std::stoi(*line), Clock::now());
  const auto killedAt = Clock::now();
  ASSERT_TRUE(child.KillAndReap());
  int lastReported = reports.empty() ? 1 : reports.back().first;
  while (auto line = child.ReadLine(milliseconds(100))) lastReported = std::stoi(*line);  // sent before the kill

  int surelySaved = 0;
  for (const auto& [n, at] : reports)
    if (at + kKillAfterSave <= killedAt) surelySaved = n;
  ASSERT_GT(surelySaved, 10) << "the child saved too little to test anything";

  auto store = PrefStore::Open(file);
  ASSERT_FALSE(store->IsInMemory());
  const int counter = store->GetInt("counter", -1);
  EXPECT_GE(counter, surelySaved);
  EXPECT_LE(counter, lastReported + 1) << "a value the child never saved";
  EXPECT_EQ(store->GetString("counterText"), std::to_string(counter)) << "int and string were torn apart";
  EXPECT_FALSE(Exists(file + ".damaged-1"));
}

// Kill moments in milliseconds after the counting started.
INSTANTIATE_TEST_SUITE_P(KillAfter, PrefKillWhileCountingTest, ::testing::Values(100, 250, 600));

}  // namespace
}  // namespace casita
