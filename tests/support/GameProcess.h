// For whole-game tests that run the built game binary (or another built program, such as the
// authoring pass): start it in a folder of its own with the game's environment and stdout and
// stderr captured there, wait for it, and read the files it leaves (the state dump above all).
// Every tests/e2e* suite starts its programs through these functions.
// Header-only, so a test program needs neither the engine nor the test support library.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace casita::test {

// Changes to the environment of a started program: a value sets a variable, nullopt removes it.
using Environment = std::map<std::string, std::optional<std::string>>;

// What every run of the game (or of another built program) gets unless a test says otherwise:
// SDL's offscreen video and dummy sound, and no leak report for the allocations that SDL and Mesa
// keep until exit. Given here, not by CTest: test discovery keeps only the first entry of an
// ENVIRONMENT list.
inline const Environment& GameEnvironment() {
  static const Environment env = {
      {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  return env;
}

// Starts `argv` (argv[0] a path, or a program looked up on PATH) in `dir` (created when missing),
// stdout and stderr to dir/stdout.txt and dir/stderr.txt, with this process's environment changed
// by GameEnvironment() and then by `changes`. The child's pid, or -1 if it did not start.
inline pid_t StartGame(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                       const Environment& changes = {}) {
  std::filesystem::create_directories(dir);
  Environment env = GameEnvironment();
  for (const auto& [k, v] : changes) env[k] = v;
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (!env.contains(kv.substr(0, kv.find('=')))) envStrings.push_back(kv);
  }
  for (const auto& [k, v] : env)
    if (v) envStrings.push_back(k + "=" + *v);
  std::vector<std::string> argCopy = argv;
  std::vector<char*> args, envp;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

// Waits for a child of StartGame: its exit code, or 128 + the signal that ended it, or -1 if it
// never started.
inline int WaitGame(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `argv` in `dir` to its end (see StartGame); its exit code as WaitGame gives it.
inline int SpawnGame(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                     const Environment& changes = {}) {
  return WaitGame(StartGame(argv, dir, changes));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A finished run: its exit code and what it wrote to stdout and stderr.
struct GameRun {
  int exitCode = -1;
  std::string out, err;
};

// Waits for a child of StartGame that was started in `dir` and collects what it wrote.
inline GameRun FinishGame(pid_t pid, const std::filesystem::path& dir) {
  GameRun r;
  r.exitCode = WaitGame(pid);
  r.out = ReadFile(dir / "stdout.txt");
  r.err = ReadFile(dir / "stderr.txt");
  return r;
}

inline GameRun RunGame(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                       const Environment& changes = {}) {
  return FinishGame(StartGame(argv, dir, changes), dir);
}

// The command line of a scripted whole-game run: headless at 960x540, with its own preference
// file, the script, and the log written to log.txt in the run's folder.
inline std::vector<std::string> ScriptedRun(const std::string& binary, const std::filesystem::path& script,
                                            const std::filesystem::path& prefs) {
  return {binary, "--headless", "--size", "960x540", "--prefs", prefs.string(), "--script", script.string(),
          "--log", "log.txt"};
}

// An empty folder for one suite's runs: <temp>/casita-<name>-<this process's pid>.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("casita-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// A JSON file the game wrote; an unreadable one fails the test and reads as an empty object.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  try {
    return nlohmann::json::parse(ReadFile(file));
  } catch (const std::exception& e) {
    ADD_FAILURE() << file << ": " << e.what();
    return nlohmann::json::object();
  }
}

// ---- reading a state dump ----

inline const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
  const auto objects = dump.find("objects");
  if (objects == dump.end() || !objects->is_array()) return nullptr;
  for (const nlohmann::json& o : *objects)
    if (o.value("path", std::string()) == path) return &o;
  return nullptr;
}

inline bool Active(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = Object(dump, path);
  return o && o->value("active", false);
}

inline const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
  const auto comps = object.find("components");
  if (comps == object.end() || !comps->is_array()) return nullptr;
  for (const nlohmann::json& c : *comps)
    if (c.value("type", std::string()) == type) return &c;
  return nullptr;
}

// The component `type` of the object at `path`; an empty object when either is missing.
inline const nlohmann::json& ComponentAt(const nlohmann::json& dump, const std::string& path,
                                         const std::string& type) {
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json* o = Object(dump, path);
  const nlohmann::json* c = o ? Component(*o, type) : nullptr;
  return c ? *c : none;
}

// A field of a component of an object; null when any of them is missing.
inline nlohmann::json Field(const nlohmann::json& dump, const std::string& path, const std::string& type,
                            const std::string& field) {
  const nlohmann::json& c = ComponentAt(dump, path, type);
  return c.contains(field) ? c[field] : nlohmann::json();
}

// One axis (0 x, 1 y, 2 z) of an object's world position; NaN when it is not in the dump.
inline float WorldAxis(const nlohmann::json& dump, const std::string& path, int axis) {
  const nlohmann::json* o = Object(dump, path);
  return o ? float((*o)["position"][axis]) : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace casita::test
