// Start of the app to its first drawn frame (goal <= 300 ms): the game binary is started headless
// on an empty scene for one frame, again and again. The wall time covers the whole process (exec,
// start-up, the frame, shutdown); the counter first_frame_ms is the app's own figure from its log
// (App construction to the end of the first frame).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// build/bench/bench_app_startup -> build/casita
fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "casita"; }

bool RunOnce(const std::vector<std::string>& argv) {
  std::vector<std::string> copy = argv;
  std::vector<char*> args;
  for (auto& s : copy) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (started) waitpid(pid, &status, 0);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The number in the last "app: first frame after N ms" line of the log.
double FirstFrameMs(const fs::path& log) {
  std::ifstream in(log);
  const std::string marker = "app: first frame after ";
  double ms = -1;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(marker, 0) == 0) ms = std::stod(line.substr(marker.size()));
  return ms;
}

void BM_StartToFirstFrameOfAnEmptyScene(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("casita-bench-startup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path log = dir / "game.log";
  const std::vector<std::string> argv = {GameBinary().string(), "--headless", "--frames", "1", "--scene",
                                         "(empty)", "--prefs", (dir / "prefs.sqlite3").string(), "--log",
                                         log.string()};
  double sum = 0;
  int runs = 0;
  for (auto _ : state) {
    fs::remove(log);
    if (!RunOnce(argv)) {
      state.SkipWithError("the game did not run (is build/casita built?)");
      break;
    }
    sum += FirstFrameMs(log);
    ++runs;
  }
  if (runs > 0) state.counters["first_frame_ms"] = sum / runs;
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrameOfAnEmptyScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
