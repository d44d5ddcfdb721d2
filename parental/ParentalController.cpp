// The parental panel: opening on the gate or the information, judging the typed year, closing
// after the closing animation, refreshing the information's layout, and the outbound links.
#include "parental/ParentalController.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/OutboundLinks.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/UrlOpener.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace casita {

// Runs a panel that asks for a year of birth and, once it gives an adult age, shows the
// information with its outbound links. PutChar appends each digit to the shown text and
// CheckSolution judges the result: a right year opens the information or runs onPassed, a wrong
// one closes the panel and counts towards the lock. The lock is kept as an end time, and ShowLock
// brings the cover, keys and bar into line with it. Closing sets the animation trigger first and
// switches the object off after a delay.
CASITA_REGISTER_COMPONENT(ParentalController);

namespace {
constexpr const char* kCloseTrigger = "CloseTrigger";
}  // namespace

ParentalController::ParentalController()
    : URL_MORE_Android(OutboundLinks::kMoreApps),
      URL_TWITTER(OutboundLinks::kTwitter),
      URL_FACEBOOK(OutboundLinks::kFacebook),
      URL_INSTAGRAM(OutboundLinks::kInstagram),
      URL_LUMORA(OutboundLinks::kWebSite) {}

// ==== opening =================================================================================

void ParentalController::OnEnable() {
  // Each opening starts from an empty entry; digits left from the last one would otherwise join
  // the new year.
  if (Text* s = solution.get()) s->text.clear();
  ResetLayoutPosition();
  const bool adult = isAdult;
  if (GameObject* n = numeros.get()) n->SetActive(!adult);
  if (GameObject* i = info.get()) i->SetActive(adult);
  lockShown_ = !IsLocked();  // makes ShowLock() set every part once
  ShowLock();
  StartCoroutine(Reenable());
}

void ParentalController::Start() { ResetLayoutPosition(); }

void ParentalController::ResetLayoutPosition() {
  if (VerticalLayoutGroup* group = hlg.get())
    if (auto* rt = group->GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
}

// ==== the gate ================================================================================

void ParentalController::PutChar(int i) {
  if (IsLocked()) return;  // the keys are covered; a tap that gets through counts for nothing
  if (Text* s = solution.get()) s->text += std::to_string(i);
  CheckSolution();
}

// Called after each digit, so it has three outcomes: passed, wrong, or not decided yet, which
// returns and leaves the entry as it is.
void ParentalController::CheckSolution() {
  Text* s = solution.get();
  if (!s) return;
  std::string typed = s->text;
  // Spaces and underscores may stand in the shown text: "1 9 8 5" is judged as "1985", while an
  // underscore left anywhere means the entry is not complete.
  std::erase(typed, ' ');
  if (typed.find('_') != std::string::npos) return;
  // Only digits are typed; anything unreadable counts as a wrong year.
  int year = 0;
  const bool readable = ParseDecimalInt(typed, year);
  // Only the year counts, not the birthday: in 2024, 1985 gives 39 and passes, 2010 gives 14 and
  // fails. A partial "198" gives 1826, above the upper bound, so the first three digits do not
  // pass by accident.
  const long long age = static_cast<long long>(DeviceInfo::Today().year) - year;
  if (readable && age >= lowestAdultAge && age <= highestAdultAge) {
    wrongEntries_ = 0;
    if (onPassed) {
      // The callback is moved to a local and the member cleared before it runs, so it serves one
      // pass only and may itself set a new onPassed. isAdult stays false on this path, which is
      // why the gate asks again next time.
      const std::function<void()> pass = std::move(onPassed);
      onPassed = nullptr;
      CloseNumeros();
      pass();
      return;
    }
    // Remembered in the object, so the next OnEnable goes straight to the information.
    isAdult = true;
    if (Animator* a = _animNumeros.get()) a->SetTrigger(kCloseTrigger);
    if (GameObject* i = info.get()) i->SetActive(true);
    StartCoroutine(Reenable());
    return;
  }
  // Fewer than four characters is an unfinished year, not a wrong one, and must not count towards
  // the lock.
  if (static_cast<int>(typed.size()) < kYearDigits) return;
  // The third wrong year starts the lock and sets the count back to 0, so after the lock there are
  // three new tries.
  if (++wrongEntries_ >= kWrongEntriesBeforeLock) {
    wrongEntries_ = 0;
    lockedUntil_ = Time::realtimeSinceStartup + kLockSeconds;
  }
  CloseNumeros();
}

// ==== the lock ================================================================================

bool ParentalController::IsLocked() const { return LockSecondsLeft() > 0; }

double ParentalController::LockSecondsLeft() const {
  // The negative start value means no lock yet. A lock set at 100 s ends at 160 s, so at 130 s
  // this gives 30; from 160 s on it stays at 0 and IsLocked turns false with no further step.
  return lockedUntil_ < 0 ? 0 : std::max(0.0, lockedUntil_ - Time::realtimeSinceStartup);
}

// Puts the cover, the keys and the bar in the state of the lock; the bar every frame, the rest
// when the lock starts or ends.
void ParentalController::ShowLock() {
  const bool locked = IsLocked();
  if (RectTransform* bar = lockTimeBar.get()) {
    // Read once, while the bar still has its scene width; a later reading could take a shortened
    // width as the full one.
    if (timeBarWidth_ < 0) timeBarWidth_ = bar->sizeDelta.x;
    // A bar 400 wide with 30 of 60 seconds left is drawn 200 wide.
    bar->sizeDelta.x = locked ? static_cast<float>(timeBarWidth_ * LockSecondsLeft() / kLockSeconds) : timeBarWidth_;
  }
  if (locked == lockShown_) return;
  lockShown_ = locked;
  if (GameObject* cover = lockCover.get()) cover->SetActive(locked);
  for (const Ref<Button>& key : digitKeys)
    if (Button* b = key.get()) b->interactable = !locked;
  // When the lock ends, digits typed before it are dropped so that the next year starts empty.
  if (!locked)
    if (Text* s = solution.get()) s->text.clear();
}

// ==== closing =================================================================================

void ParentalController::Update() {
  ShowLock();
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  // One step back: from a question to the area, from the area out.
  for (const Ref<GameObject>& q : questions)
    if (GameObject* question = q.get(); question && question->activeSelf()) {
      // Returning here makes one key press put away one question and leaves the panel open.
      question->SetActive(false);
      return;
    }
  CloseFromBackground();
}

void ParentalController::CloseFromBackground() {
  // The information decides which animation closes: after a pass it is active, even if the number
  // pad has not been switched off.
  const GameObject* i = info.get();
  if (i && i->activeSelf()) CloseInfo();
  else CloseNumeros();
}

void ParentalController::CloseNumeros() {
  if (Animator* a = _animNumeros.get()) a->SetTrigger(kCloseTrigger);
  StartCoroutine(DisableAfter(kDisableDelaySeconds));
}

void ParentalController::CloseInfo() {
  if (Animator* a = _animInfo.get()) a->SetTrigger(kCloseTrigger);
  StartCoroutine(DisableAfter(kDisableDelaySeconds));
}

void ParentalController::Disable() { gameObject().SetActive(false); }

Routine ParentalController::DisableAfter(float seconds) {
  // The wait lets the closing animation play; switching the object off at once would cut it short.
  co_await WaitForSeconds{seconds};
  Disable();
}

// Switching the layout off and on again, a frame apart, makes it lay the freshly shown
// information out anew.
Routine ParentalController::Reenable() {
  co_await WaitForEndOfFrame{};
  if (VerticalLayoutGroup* group = hlg.get()) group->SetEnabled(false);
  co_await WaitForEndOfFrame{};
  // The ref is read again after the wait instead of keeping the pointer, so one that is empty by
  // then is skipped.
  if (VerticalLayoutGroup* group = hlg.get()) group->SetEnabled(true);
}

// ==== outbound links ==========================================================================

void ParentalController::RateApp() {
  // The store address is put together at the tap from a fixed start and this app's own package
  // identifier.
  UrlOpener::Open(std::string(OutboundLinks::kStoreAppDetails) + DeviceInfo::PackageIdentifier());
}
void ParentalController::MoreGames() { UrlOpener::Open(URL_MORE_Android); }
void ParentalController::OpenTwitter() { UrlOpener::Open(URL_TWITTER); }
void ParentalController::OpenInstagram() { UrlOpener::Open(URL_INSTAGRAM); }
void ParentalController::OpenFacebook() { UrlOpener::Open(URL_FACEBOOK); }
void ParentalController::OpenLumora() { UrlOpener::Open(URL_LUMORA); }
void ParentalController::OpenPrivacy() { UrlOpener::Open(OutboundLinks::kPrivacyPolicy); }

void ParentalController::Reflect(Reflector& r) {
  r.Field("solution", solution);
  r.Field("_animNumeros", _animNumeros);
  r.Field("_animInfo", _animInfo);
  r.Field("isAdult", isAdult);
  r.Field("numeros", numeros);
  r.Field("info", info);
  r.Field("hlg", hlg);
  r.Field("lowestAdultAge", lowestAdultAge);
  r.Field("highestAdultAge", highestAdultAge);
  r.Field("lockCover", lockCover);
  r.Field("lockTimeBar", lockTimeBar);
  r.Field("digitKeys", digitKeys);
  r.Field("questions", questions);
  r.Field("wrongEntries_", wrongEntries_);
  r.Field("lockedUntil_", lockedUntil_);
  // These are not registered as fields: onPassed is a function set while running, the width and
  // shown state are worked out by ShowLock, and the addresses come from the constructor.
  r.RunTimeState(onPassed, timeBarWidth_, lockShown_, URL_MORE_Android, URL_TWITTER, URL_FACEBOOK, URL_INSTAGRAM,
                 URL_LUMORA);
  r.Method("PutChar", &ParentalController::PutChar);
  r.Method("CheckSolution", &ParentalController::CheckSolution);
  r.Method("CloseFromBackground", &ParentalController::CloseFromBackground);
  r.Method("CloseNumeros", &ParentalController::CloseNumeros);
  r.Method("CloseInfo", &ParentalController::CloseInfo);
  r.Method("Disable", &ParentalController::Disable);
  r.Method("RateApp", &ParentalController::RateApp);
  r.Method("MoreGames", &ParentalController::MoreGames);
  r.Method("OpenTwitter", &ParentalController::OpenTwitter);
  r.Method("OpenInstagram", &ParentalController::OpenInstagram);
  r.Method("OpenFacebook", &ParentalController::OpenFacebook);
  r.Method("OpenLumora", &ParentalController::OpenLumora);
  r.Method("OpenPrivacy", &ParentalController::OpenPrivacy);
}

}  // namespace casita
