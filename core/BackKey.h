// The back key (Escape on a keyboard, the back button of a phone), one step back from what is in
// front, every frame it goes down:
//   an advertisement, the parents' panel or a gate      close themselves (they read the key)
//   the rating prompt                                    closes, as its "not now" does
//   a mini-game                                          closes, as its own close button does
//   the character selector                               closes (panel and button strip)
//   a room                                               back to the title menu through the fade
//   the title menu, or a fade under way                  nothing
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class BackKey : public Behaviour {
  CASITA_COMPONENT(BackKey)

 public:
  void Update() override;
  // One step back now, as a press of the key does; what it did, for the log and the tests.
  enum class Step { Nothing, LeftToItsOwner, ClosedRatePrompt, ClosedMiniGame, ClosedSelector, WentToTitle };
  Step GoBack();

  void Reflect(Reflector& r) override;
};

}  // namespace casita
