// A shelf of a holder: a press or drag on it pans the room, as on the background.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class BaldaController : public Behaviour {
  CASITA_COMPONENT(BaldaController)

 public:
  void OnPress() override;
  void OnDrag() override;
  // A tap on a shelf is not a tap on the cupboard: it neither opens nor closes it.
  void OnClick() override {}
};

}  // namespace casita
