// The background scene load: file reading, JSON parsing and resource decoding on a loader
// thread; the build (and, in single mode, the end of the open scene) on the main thread at the
// start of a frame.
#include "platform/assets/SceneLoad.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace casita {
namespace {

// ==== state ===================================================================================

// Loads not yet built, in the order they were started. Main thread only.
std::vector<std::shared_ptr<SceneLoadOperation>>& Pending() {
  static std::vector<std::shared_ptr<SceneLoadOperation>> pending;
  return pending;
}

// Decoder threads of one load, the loader thread included.
constexpr unsigned kMaxDecoderThreads = 4;
// Progress shares of the loader's steps; decoding resources fills the rest up to 0.9.
constexpr float kReadProgress = 0.1f;
constexpr float kParseProgress = 0.2f;
constexpr float kScanProgress = 0.3f;

// ==== reading =================================================================================

std::optional<std::string> ReadWholeFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keys whose string values name objects or types, never resources.
bool IsNameKey(const std::string& key) { return key == "name" || key == "tag" || key == "type" || key == "path"; }

// Every string that may be a resource path, and the templates used, anywhere in `j`.
void CollectStrings(const nlohmann::json& j, std::set<std::string>& strings, std::set<std::string>& templates) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "template" && it.value().is_string()) {
        templates.insert(it.value().get<std::string>());
        continue;
      }
      if (IsNameKey(it.key()) && it.value().is_string()) continue;
      CollectStrings(it.value(), strings, templates);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectStrings(e, strings, templates);
  } else if (j.is_string() && !j.get_ref<const std::string&>().empty()) {
    strings.insert(j.get<std::string>());
  }
}

}  // namespace

// ==== the operation ===========================================================================

SceneLoadOperation::SceneLoadOperation(World& world, std::string name, std::string file, LoadMode mode)
    : name_(std::move(name)), file_(std::move(file)), mode_(mode), worldMark_(&world.templateRoot()) {}

SceneLoadOperation::~SceneLoadOperation() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

bool SceneLoadOperation::isDone() const {
  const State s = state_.load();
  return s == State::Activated || s == State::Failed;
}

float SceneLoadOperation::progress() const {
  if (isDone()) return 1.0f;
  return std::min(progress_.load(), kLoadedProgress);
}

void SceneLoadOperation::Fail(const std::string& why) {
  Log::Write("scene: cannot load '" + name_ + "': " + why);
  state_ = State::Failed;
}

void SceneLoadOperation::Run() {
  const auto text = ReadWholeFile(file_);
  if (!text) return Fail("cannot read " + file_);
  progress_ = kReadProgress;
  nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
  if (scene.is_discarded()) return Fail(file_ + " is not valid JSON");
  progress_ = kParseProgress;

  // The scene's strings and those of every template it uses, templates of templates included.
  std::set<std::string> strings, templates, scanned;
  CollectStrings(scene, strings, templates);
  while (!cancel_) {
    auto next = std::find_if(templates.begin(), templates.end(), [&](const auto& t) { return !scanned.contains(t); });
    if (next == templates.end()) break;
    const std::string name = *next;
    scanned.insert(name);
    const auto file = SceneLoader::FindTemplateFile(name);
    const auto tText = file ? ReadWholeFile(*file) : std::nullopt;
    if (!tText) continue;  // the build reports missing templates
    const nlohmann::json t = nlohmann::json::parse(*tText, nullptr, false);
    if (!t.is_discarded()) CollectStrings(t, strings, templates);
  }
  progress_ = kScanProgress;

  // Decoding images is the slow part: a few decoder threads share the list; the caches keep
  // the results for the build.
  const std::vector<std::string> names(strings.begin(), strings.end());
  const float share = (kLoadedProgress - kScanProgress) / static_cast<float>(std::max<std::size_t>(names.size(), 1));
  std::atomic<std::size_t> next{0}, finished{0};
  std::mutex keepMutex;
  auto decode = [&] {
    for (std::size_t i = next++; i < names.size() && !cancel_; i = next++) {
      std::shared_ptr<const void> res;
      if (Resources::SpriteExists(names[i])) res = Resources::LoadSprite(names[i]);
      else if (Resources::AudioExists(names[i])) res = Resources::LoadAudioClip(names[i]);
      if (res) {
        std::lock_guard lock(keepMutex);
        keep_.push_back(std::move(res));
        ++preloaded_;
      }
      const std::size_t done = ++finished;
      progress_ = std::min(kScanProgress + share * static_cast<float>(done), kLoadedProgress - 0.01f);  // 0.9 only once everything is in
    }
  };
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDecoderThreads) - 1;
  std::vector<std::thread> decoders;
  for (unsigned i = 0; i < helpers; ++i) decoders.emplace_back(decode);
  decode();
  for (auto& t : decoders) t.join();
  if (cancel_) return;
  scene_ = std::move(scene);
  progress_ = kLoadedProgress;
  state_ = State::Loaded;
}

bool SceneLoadOperation::BelongsTo(World& world) const { return worldMark_.get() == &world.templateRoot(); }

void SceneLoadOperation::Activate(World& world) {
  if (thread_.joinable()) thread_.join();
  if (mode_ == LoadMode::Single)
    for (GameObject* root : std::vector<GameObject*>(world.roots())) world.DestroyImmediate(root);
  result_ = SceneLoader::LoadSceneJson(world, scene_, std::filesystem::path(file_).filename().string());
  scene_ = nullptr;
  keep_.clear();
#if defined(__GLIBC__)
  // Loading decoded every small picture once for its outline and let the pixels go again: the
  // heaps keep what was freed unless told to give it back.
  malloc_trim(0);
#endif
  state_ = State::Activated;
  Log::Write("scene: activated " + name_ + " (" + std::to_string(result_.roots.size()) + " roots, " +
             std::to_string(preloaded_.load()) + " resources preloaded)");
}

// ==== the manager =============================================================================

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(World& world, const std::string& name,
                                                                 LoadMode mode) {
  const auto file = Resources::FindFile("scenes", name, {".json"});
  std::shared_ptr<SceneLoadOperation> op(new SceneLoadOperation(world, name, file.value_or(""), mode));
  if (!file) {
    op->Fail("no scene file named '" + name + "'");
    return op;
  }
  Pending().push_back(op);
  if (!world.beforeFrame) world.beforeFrame = [&world] { SceneManager::ActivateReady(world); };
  op->thread_ = std::thread([raw = op.get()] { raw->Run(); });
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
  World* world = World::current();
  assert(world && "LoadSceneAsync needs a world");
  return LoadSceneAsync(*world, name, mode);
}

void SceneManager::ActivateReady(World& world) {
  auto& pending = Pending();
  // Building runs behaviours' Awake, which may start further loads: walk a copy.
  for (const auto& op : std::vector<std::shared_ptr<SceneLoadOperation>>(pending)) {
    if (waitForLoadsEachFrame && op->BelongsTo(world) && op->thread_.joinable()) op->thread_.join();
    const auto state = op->state_.load();
    if (state == SceneLoadOperation::State::Failed || !op->worldMark_) {
      std::erase(pending, op);  // failed, or its world is gone
      continue;
    }
    if (!op->BelongsTo(world) || state != SceneLoadOperation::State::Loaded || !op->allowSceneActivation) continue;
    std::erase(pending, op);
    op->Activate(world);
  }
}

int SceneManager::PendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace casita
