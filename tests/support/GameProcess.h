// For whole-game tests that run the built game binary: start it in a folder of its own with
// stdout and stderr captured there, and read the files it leaves (the state dump above all).
// Header-only, so a test program needs neither the engine nor the test support library.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace casita::test {

// Runs `argv` (argv[0] the program) in `dir`, stdout and stderr to dir/stdout.txt and
// dir/stderr.txt; its exit code, or 128 + the signal that ended it, or -1 if it did not start.
inline int SpawnGame(std::vector<std::string> argv, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<char*> args;
  for (auto& s : argv) args.push_back(s.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int code = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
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

}  // namespace casita::test
