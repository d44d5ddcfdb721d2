// The picture of a simulated advertisement: the root of the "AdInterstitial" card (with its close
// button bound to Close) or of the "AdBanner" strip. The simulated platform fills in the caption,
// places the strip, and learns of the close through onClose. The back key closes a card too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita {

class RectTransform;
class Text;

class SimulatedAdOverlay : public Behaviour {
  CASITA_COMPONENT(SimulatedAdOverlay)

 public:
  Ref<Text> caption;          // shows which unit the ad is for
  Ref<RectTransform> strip;   // a banner's strip, placed at the top or the bottom
  bool closesOnBackKey = true;

  // Set by the platform, not part of the template: what to tell on close, and the ad the
  // picture belongs to (a picture whose ad is gone removes itself).
  std::function<void()> onClose;
  void SetOwner(std::weak_ptr<const void> ad) {
    owner_ = std::move(ad);
    owned_ = true;
  }

  // Bound to the close button: hides the picture at once and tells the platform.
  void Close();

  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  std::weak_ptr<const void> owner_;
  bool owned_ = false;
};

}  // namespace casita
