// The parental panel: a year-of-birth number pad that a small child cannot pass, then the
// information panel with the buttons that leave the app (store page, the maker's other apps,
// social profiles, web site, privacy policy). Once passed, the gate stays open until the app
// ends. A wrong year, a tap on the backdrop or the back key closes the panel. Three wrong years
// in a row lock the pad for a minute: it shows a padlock over its keys and a bar that shrinks
// away as the minute runs (no digits, so it gives a child who cannot read nothing to guess by),
// and takes no digits until the bar is gone. A right year starts the count again. A question
// asked above the area (in `questions`) is answered before anything else: while one shows, the
// back key puts it away (as its "no" does) and leaves the area open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace casita {

class Animator;
class Button;
class RectTransform;
class Text;
class VerticalLayoutGroup;

class ParentalController : public Behaviour {
  CASITA_COMPONENT(ParentalController)

 public:
  static constexpr float kDisableDelaySeconds = 0.2f;  // the closing animation's length
  static constexpr int kYearDigits = 4;                 // the entry that decides
  static constexpr int kWrongEntriesBeforeLock = 3;     // wrong years in a row
  static constexpr double kLockSeconds = 60;            // real seconds the pad stays locked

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
  // The lock: the cover shown over the keys while it holds, the bar whose width shrinks from its
  // scene width to nothing as the lock runs out, and the digit keys it makes not interactable.
  Ref<GameObject> lockCover;
  Ref<RectTransform> lockTimeBar;
  std::vector<Ref<Button>> digitKeys;
  // Set by whoever opens this gate for one step that leaves the app (the rating prompt's
  // "rate now"): a right year then runs it and closes the gate instead of showing the
  // information, and the gate asks again the next time.
  std::function<void()> onPassed;
  // Questions shown above the area (the tidy-up's); each covers the whole area while it shows.
  std::vector<Ref<GameObject>> questions;

  bool IsLocked() const;
  double LockSecondsLeft() const;
  int wrongEntriesInARow() const { return wrongEntries_; }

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
  void ShowLock();

  int wrongEntries_ = 0;
  double lockedUntil_ = -1;     // real time the lock ends; before the first lock, none
  float timeBarWidth_ = -1;     // the bar's width in the scene, read before its first change
  bool lockShown_ = false;

  std::string URL_MORE_Android;
  std::string URL_TWITTER;
  std::string URL_FACEBOOK;
  std::string URL_INSTAGRAM;
  std::string URL_LUMORA;
};

}  // namespace casita
