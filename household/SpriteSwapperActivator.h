// A tap toy that steps through pictures (a lamp on and off, curtains open and drawn): each
// click shows the next picture and enables only the collider that belongs to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"

namespace casita {

class SpriteSwapperActivator : public Behaviour {
  CASITA_COMPONENT(SpriteSwapperActivator)

 public:
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<Ref<Collider2D>> cols;  // collider i belongs to picture i

  void OnClick() override;
  int shownPicture() const { return pointer; }

  void Reflect(Reflector& r) override;

 private:
  int pointer = 0;  // the picture shown
};

}  // namespace casita
