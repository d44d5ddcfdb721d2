// A door between rooms: a press shows or hides its warp button, with the door's sound and
// picture (entry 0 while the button is shown, entry 1 while it is hidden).
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace casita {

class WarpButton;

class WarpZone : public Behaviour {
  CASITA_COMPONENT(WarpZone)

 public:
  Ref<SpriteRenderer> spriteRenderer;
  Ref<WarpButton> warpButton;
  bool isOpen = false;
  std::vector<std::shared_ptr<Sprite>> sprites;

  void OnPress() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
