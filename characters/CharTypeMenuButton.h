// One group button of the character selector's strip: its type and the ids of its characters.
// A tap (bound to OpenCharTypes) fills the selector's slots with them.
#pragma once

#include <vector>

#include "characters/Chararacter.h"
#include "platform/scene/Component.h"

namespace casita {

class CharTypeMenuButton : public Behaviour {
  CASITA_COMPONENT(CharTypeMenuButton)

 public:
  CharType charType = CharType::Adult;
  std::vector<int> charId;  // the group's ids

  void OpenCharTypes();

  void Reflect(Reflector& r) override;
};

}  // namespace casita
