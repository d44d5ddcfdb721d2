// Variety: before its first frame the object shows a random one of its pictures.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace casita {

class SetUpRandomSprite : public Behaviour {
  CASITA_COMPONENT(SetUpRandomSprite)

 public:
  std::vector<std::shared_ptr<Sprite>> sprites;

  void Start() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
