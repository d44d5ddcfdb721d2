// The boot load's progress as the width of a bar.
#include "core/LoadProgressBar.h"

#include <algorithm>

#include "core/SplashManager2.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace casita {

// Sets the bar's width afresh each frame from the splash's load progress.
CASITA_REGISTER_COMPONENT(LoadProgressBar);

void LoadProgressBar::Update() {
  if (!splash || !fill) return;
  // A reading of 0.45 over 0.9 gives 0.5, so a 600-unit bar is 300 wide; the clamp stops it
  // passing fullWidth.
  const float done = std::clamp(splash->loadProgress() / SplashManager2::kReadyProgress, 0.0f, 1.0f);
  fill->sizeDelta.x = fullWidth * done;
}

void LoadProgressBar::Reflect(Reflector& r) {
  r.Field("splash", splash);
  r.Field("fill", fill);
  r.Field("fullWidth", fullWidth);
}

}  // namespace casita
