// The parental panel: a year-of-birth number pad that a small child cannot pass, then the
// information panel with the buttons that leave the app (store page, the maker's other apps,
// social profiles, web site, privacy policy). Once passed, the gate stays open until the app
// ends. A wrong year, a tap on the backdrop or the back key closes the panel.
#pragma once

#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita {

class Animator;
class Text;
class VerticalLayoutGroup;

class ParentalController : public Behaviour {
  CASITA_COMPONENT(ParentalController)

 public:
  static constexpr float kDisableDelaySeconds = 0.2f;  // the closing animation's length
  static constexpr int kYearDigits = 4;                 // the entry that decides

  ParentalController();

  // ---- scene ----
  Ref<Text> solution;
  Ref<Animator> _animNumeros;
  Ref<Animator> _animInfo;
  bool isAdult = false;
  Ref<GameObject> numeros;
  Ref<GameObject> info;
  Ref<VerticalLayoutGroup> hlg;
  // The gate's adult age range; both bounds pass.
  int lowestAdultAge = 18;
  int highestAdultAge = 100;

  // ---- the gate ----
  void PutChar(int i);
  void CheckSolution();

  // ---- closing ----
  void CloseFromBackground();
  void CloseNumeros();
  void CloseInfo();
  void Disable();
  Routine Reenable();

  // ---- outbound links ----
  void RateApp();
  void MoreGames();
  void OpenTwitter();
  void OpenInstagram();
  void OpenFacebook();
  void OpenLumora();
  void OpenPrivacy();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  void ResetLayoutPosition();
  Routine DisableAfter(float seconds);

  std::string URL_MORE_Android;
  std::string URL_TWITTER;
  std::string URL_FACEBOOK;
  std::string URL_INSTAGRAM;
  std::string URL_LUMORA;
};

}  // namespace casita
