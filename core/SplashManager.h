// The title menu panel of the main scene: its music, the sound switch and its picture, the
// parental button, and the play button that fades into the first room of the house.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

class Image;

class SplashManager : public Behaviour {
  CASITA_COMPONENT(SplashManager)

 public:
  Ref<GameObject> parental;  // the parental panel, inactive until opened
  std::shared_ptr<Sprite> volOn;
  std::shared_ptr<Sprite> volOff;
  Ref<Image> volToggle;

  void OnEnable() override;
  void ToggleVolume();
  void OpenParental();
  void PlayGame();
  void Reflect(Reflector& r) override;

 private:
  void RefreshSwitchPicture();
};

}  // namespace casita
