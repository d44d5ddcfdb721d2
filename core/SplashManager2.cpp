// The boot scene: splash sound and the held-back load of the main scene.
#include "core/SplashManager2.h"

#include "audio/AudioManager.h"
#include "platform/assets/SceneLoad.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(SplashManager2);

namespace {

// The engine's scene load behind the boot routine's interface.
class EngineSceneLoad final : public HeldSceneLoad {
 public:
  explicit EngineSceneLoad(std::shared_ptr<SceneLoadOperation> op) : op_(std::move(op)) {}
  float progress() const override { return op_ ? op_->progress() : 0.0f; }
  void SetAllowSceneActivation(bool allow) override {
    if (op_) op_->allowSceneActivation = allow;
  }

 private:
  std::shared_ptr<SceneLoadOperation> op_;
};

std::shared_ptr<HeldSceneLoad> StartEngineLoad(const std::string& scene) {
  auto op = SceneManager::LoadSceneAsync(scene, LoadMode::Single);
  if (op) op->allowSceneActivation = false;
  return std::make_shared<EngineSceneLoad>(std::move(op));
}

}  // namespace

void SplashManager2::PlayMusicota() {
  Log::Write("AA");
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(sonido, 1.0f, true);
}

void SplashManager2::LoadScene() { StartCoroutine(LoadSceneAsync(scename)); }

Routine SplashManager2::LoadSceneAsync(std::string scene) {
  load_ = startLoad ? startLoad(scene) : StartEngineLoad(scene);
  if (!load_) co_return;
  load_->SetAllowSceneActivation(false);
  while (load_->progress() < kReadyProgress) co_await NextFrame{};
  // One more frame after the first ready reading, then let the engine swap the scenes.
  co_await NextFrame{};
  load_->SetAllowSceneActivation(true);
}

void SplashManager2::Reflect(Reflector& r) {
  r.Field("scename", scename);
  r.Field("sonido", sonido);
  r.RunTimeState(load_);
  r.Method("PlayMusicota", &SplashManager2::PlayMusicota);
  r.Method("LoadScene", &SplashManager2::LoadScene);
}

}  // namespace casita
