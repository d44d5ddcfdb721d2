// The house's two controls in the parents' area, behind the gate: the "Keep the house" switch,
// whose mark shows while it is on, and "Tidy the house", which asks once more and then puts
// every item back at its initial place and rewrites its record, sends the characters back to
// the selector and the pets back to the carousel and removes their records, all in one flush.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace casita {

class HouseSettings : public Behaviour {
  CASITA_COMPONENT(HouseSettings)

 public:
  Ref<GameObject> keepMark;     // shown while "Keep the house" is on
  Ref<GameObject> tidyConfirm;  // the question asked before tidying; hidden until asked

  void ToggleKeepHouse();
  void AskTidy();
  void ConfirmTidy();
  void CancelTidy();
  // Every item of the house back at its initial place, its record rewritten; the characters and
  // pets home, their records removed; one flush.
  static void TidyHouse();

  void OnEnable() override;
  void Reflect(Reflector& r) override;

 private:
  void ShowState();
};

}  // namespace casita
