// The splash screen's progress bar: stretches a UI bar with the boot load's progress, full when
// the main scene is loaded and waits for activation.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class RectTransform;
class SplashManager2;

class LoadProgressBar : public Behaviour {
  CASITA_COMPONENT(LoadProgressBar)

 public:
  Ref<SplashManager2> splash;  // whose load is shown
  Ref<RectTransform> fill;     // the bar; its width goes from 0 to fullWidth
  float fullWidth = 600;       // canvas units

  void Update() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
