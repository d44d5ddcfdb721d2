// Costs of the playable spine. The main scene's frame step without drawing, all six rooms loaded
// and the living room shown (goal <= 0.2 ms a frame); the same with 1,000 free items lying in the
// living room, each depth-sorted every frame (goal <= 1 ms); and the headless game's start to the
// title menu: process start until the boot scene has swapped in the house (goal <= 500 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameHudController.h"
#include "core/SplashManager.h"
#include "items/ItemController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

extern char** environ;

using namespace casita;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The main scene after play started and the living room's items have settled.
struct House {
  World world;
  RoomController* living = nullptr;

  House() {
    Time::Reset();
    PlayerPrefs::OpenInMemory();
    SceneLoader::LoadScene(world, "Main", LoadMode::Single);
    world.Step(kDt);
    GameHudController::Instance->splashManager->PlayGame();
    for (int i = 0; i < 180; ++i) world.Step(kDt);
    living = RoomManager::Instance->roomControllers[0].get();
  }
};

void BM_MainSceneFrame(benchmark::State& state) {
  House house;
  if (GameHudController::Instance->currentRoom.get() != house.living) state.SkipWithError("not in the living room");
  for (auto _ : state) house.world.Step(kDt);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameWith1000FreeItems(benchmark::State& state) {
  House house;
  GameObject* proto = SceneLoader::GetTemplate(house.world, "Item");
  Transform* zone = house.living->zonaSpawnInGameItems.get();
  Random::InitState(7);
  // On the floor band and on screen: each is re-sorted every frame.
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = house.world.Instantiate(*proto, zone);
    go->transform().SetPosition({Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, -1.6f), 0});
  }
  for (int i = 0; i < 3; ++i) house.world.Step(kDt);
  for (auto _ : state) house.world.Step(kDt);
  state.counters["items"] = static_cast<double>(zone->childCount());
}
BENCHMARK(BM_MainSceneFrameWith1000FreeItems)->Unit(benchmark::kMicrosecond);

// ---- start to the title menu ---------------------------------------------------------------------

namespace fs = std::filesystem;

fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "casita"; }

// Starts the game headless (verbose log on a pipe) and returns the seconds until the log says the
// house was activated, or a negative number when it never did.
double SecondsToTitle(const fs::path& dir) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return -1;
  std::vector<std::string> argv = {GameBinary().string(), "--headless", "--verbose", "--frames", "100000",
                                   "--prefs", (dir / "prefs.sqlite3").string()};
  std::vector<char*> args;
  for (auto& s : argv) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  double seconds = -1;
  std::string text;
  char buf[4096];
  while (started) {
    pollfd p{pipefd[0], POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = read(pipefd[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.find("scene: activated Main") != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  close(pipefd[0]);
  if (started) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return seconds;
}

void BM_StartToTitleMenu(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("casita-bench-spine-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (auto _ : state) {
    const double s = SecondsToTitle(dir);
    if (s < 0) {
      state.SkipWithError("the house never loaded");
      break;
    }
    state.SetIterationTime(s);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToTitleMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
