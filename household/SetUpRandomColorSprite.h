// Variety: before its first frame the object's picture takes a random one of its colours.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class SetUpRandomColorSprite : public Behaviour {
  CASITA_COMPONENT(SetUpRandomColorSprite)

 public:
  std::vector<Color> color;

  void Start() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
