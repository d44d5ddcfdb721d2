// Loading a scene in the background with its activation held back. A loader thread reads and
// parses the scene file and decodes every sprite and sound the scene (and the templates it
// uses) names, so that the main thread only builds objects. The build happens at the start of
// a World::Step (the world's beforeFrame hook), never inside a behaviour's call.
//
//   auto op = SceneManager::LoadSceneAsync("Main");   // single mode: replaces every root
//   op->allowSceneActivation = false;
//   while (op->progress() < 0.9f) co_await NextFrame{};  // 0..0.9 while loading
//   op->allowSceneActivation = true;                      // built at the start of the next Step
//
// progress() stays at 0.9 while the loaded scene waits for activation and is 1 (isDone) once it
// is built. A scene that is missing or unreadable logs "scene: ..." and is done at once with
// failed() true; the open scene stays.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/SceneLoader.h"
#include "platform/routine/Routine.h"

namespace casita {

class SceneLoadOperation final : public AsyncOperation {
 public:
  static constexpr float kLoadedProgress = 0.9f;  // loaded, waiting for activation

  ~SceneLoadOperation() override;  // waits for the loader thread

  // May be set at any time on the main thread; the loaded scene is built at the start of the
  // first frame in which it is true.
  bool allowSceneActivation = true;

  bool isDone() const override;
  float progress() const override;
  const std::string& sceneName() const { return name_; }
  LoadMode mode() const { return mode_; }
  bool failed() const { return state_.load() == State::Failed; }
  // Sprites and clips decoded on the loader thread (after the load).
  int preloadedResources() const { return preloaded_.load(); }
  // What the build reported (empty until activated).
  const LoadResult& result() const { return result_; }

 private:
  friend class SceneManager;
  enum class State { Loading, Loaded, Failed, Activated };

  SceneLoadOperation(World& world, std::string name, std::string file, LoadMode mode);
  void Run();
  void Fail(const std::string& why);
  bool BelongsTo(World& world) const;
  void Activate(World& world);

  std::string name_;
  std::string file_;
  LoadMode mode_;
  Ref<Transform> worldMark_;  // the template holder of the world it loads into
  std::atomic<State> state_{State::Loading};
  std::atomic<float> progress_{0};
  std::atomic<int> preloaded_{0};
  std::atomic<bool> cancel_{false};
  nlohmann::json scene_;  // written by the loader thread before state_ becomes Loaded
  std::vector<std::shared_ptr<const void>> keep_;  // decoded resources, kept until the build
  LoadResult result_;
  std::thread thread_;
};

class SceneManager {
 public:
  // Starts loading "<root>/scenes/<name>.json" into `world` (default: the current world).
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(World& world, const std::string& name,
                                                            LoadMode mode = LoadMode::Single);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                            LoadMode mode = LoadMode::Single);
  // Builds every load into `world` that is loaded and allowed. World::beforeFrame calls it;
  // the app may call it between frames too.
  static void ActivateReady(World& world);
  // Loads that were started and are not yet built or failed.
  static int PendingCount();
  // With a fixed frame time (headless runs, scripts) game time runs faster than the loader
  // thread; then each frame waits for the background work, so that a run is the same every
  // time: a load reads 0.9 from the frame after it started.
  static inline bool waitForLoadsEachFrame = false;
};

}  // namespace casita
