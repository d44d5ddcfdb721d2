// The boot scene's behaviour: plays the splash sound and loads the main scene in the background,
// holding its activation back until one frame after the load reports it is ready (0.9). The
// splash screen's own content (an animation hook or a control) calls both operations.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace casita {

// A background scene load with its activation held back: the engine's, or a stand-in in tests.
class HeldSceneLoad {
 public:
  virtual ~HeldSceneLoad() = default;
  virtual float progress() const = 0;  // 0..0.9 while loading; 0.9 = loaded, waiting
  virtual void SetAllowSceneActivation(bool allow) = 0;
};

class SplashManager2 : public Behaviour {
  CASITA_COMPONENT(SplashManager2)

 public:
  static constexpr float kReadyProgress = 0.9f;

  std::string scename;  // the scene to load
  std::shared_ptr<AudioClip> sonido;

  void PlayMusicota();
  void LoadScene();
  Routine LoadSceneAsync(std::string scene);

  // The load currently polled (null before LoadScene); the splash's progress bar reads it.
  const HeldSceneLoad* currentLoad() const { return load_.get(); }
  float loadProgress() const { return load_ ? load_->progress() : 0.0f; }

  // Starts a held load of a scene in single mode; empty: the engine's SceneManager.
  static inline std::function<std::shared_ptr<HeldSceneLoad>(const std::string&)> startLoad;

  void Reflect(Reflector& r) override;

 private:
  std::shared_ptr<HeldSceneLoad> load_;
};

}  // namespace casita
