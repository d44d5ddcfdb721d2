// The game HUD: creation (records, rating state), the fade switch between panels and the
// selector panel's view.
#include "core/GameHudController.h"

#include "audio/AudioManager.h"
#include "characters/CharacterLooks.h"
#include "characters/CharacterSelector.h"
#include "core/RateSystem.h"
#include "core/SplashManager.h"
#include "items/RoomController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace casita {

// Switches panels behind a fade and numbers the character records at creation. A switch stores its
// two panels in `from` and `to` and turns the overlay on; the overlay's animation hook later calls
// ChangeFade, which does the actual swap with whatever pair is stored by then. Selector filling,
// seat search and the rating prompt are forwarded to free functions that receive this HUD.
CASITA_REGISTER_COMPONENT(GameHudController);

// ==== creation ==================================================================================

void GameHudController::Awake() {
  Instance = this;
  NumberCharacterRecords();
  // Only a stored 1 counts as already shown; a missing key reads as 0.
  rateShown = PlayerPrefs::GetInt(PP_HasRateAppeared, 0) == 1;
  rateStartTime = Time::time;
}

void GameHudController::NumberCharacterRecords() {
  if (static_cast<int>(chararacters.size()) < kCharacterCount)
    Log::Write("hud: " + std::to_string(chararacters.size()) + " character records, 24 expected; the missing ones are skipped");
  // The smaller of the two counts bounds the loop: 10 records give ids 0 to 9, while 30 records
  // are numbered only up to 23 and the rest stay untouched.
  const int n = std::min<int>(kCharacterCount, static_cast<int>(chararacters.size()));
  for (int i = 0; i < n; ++i) {
    Chararacter& c = chararacters[i];
    // Position in the list decides both id and type, so reordering the records changes who is who:
    // index 11 becomes an adult with id 11, index 12 a young one with id 12.
    c.charType = i <= kLastAdultId ? CharType::Adult : CharType::Young;
    c.charId = i;
    // Restoring comes last, so the record already carries its id and type when it is handed over.
    CharacterLooks::Restore(c);
  }
}

// ==== panel switching ===========================================================================

void GameHudController::OpenFromTo(GameObject* fromIn, GameObject* toIn) {
  // Both ends are stored before ActivateFade, because without an overlay that call swaps the
  // panels immediately and reads them.
  from = fromIn;
  to = toIn;
  // Its big pictures decode while the fade covers the screen, so its first frame has them.
  if (toIn) Resources::DecodeAhead(*toIn);
  ActivateFade();
}

// With no current room `from` is null, and the swap then hides nothing and only shows `toIn`.
void GameHudController::OpenFadeForRoom(GameObject* toIn) {
  OpenFromTo(currentRoom ? &currentRoom->gameObject() : nullptr, toIn);
}

// The null origin means the swap itself turns no panel off; it only shows `toIn`.
void GameHudController::OpenFromMinigame(GameObject* toIn) { OpenFromTo(nullptr, toIn); }

void GameHudController::OpenMainMenu() {
  OpenFromTo(currentRoom ? &currentRoom->gameObject() : nullptr,
             splashManager ? &splashManager->gameObject() : nullptr);
}

void GameHudController::ActivateFade() {
  // An active overlay is mid-animation: the new request only replaces from/to.
  if (fade) {
    // Turning the overlay on is all that happens now; the panels stay as they are until its
    // animation reaches ChangeFade.
    fade->SetActive(true);
    return;
  }
  // Without an overlay the switch would never happen; do it at once.
  Log::Write("hud: no fade overlay, switching at once");
  ChangeFade();
}

void GameHudController::ChangeFade() {
  // Silencing goes first, so the half second already covers effects that hiding or showing a panel
  // may set off.
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SilenceForSeconds(kFadeSilenceSeconds);
  // Hiding comes before showing, so if both refer to the same panel it is turned off and on again
  // and ends up visible.
  if (from) from->SetActive(false);
  if (to) to->SetActive(true);
}

// ==== selector panel ============================================================================

void GameHudController::OpenCloseCharSelector() {
  // Strip and home button each flip their own state, so a pair that starts opposite stays
  // opposite, and a second call undoes the first.
  if (zonaScrollIconosPersonajes) zonaScrollIconosPersonajes->SetActive(!zonaScrollIconosPersonajes->activeSelf());
  if (buttonHome) buttonHome->SetActive(!buttonHome->activeSelf());
}

void GameHudController::SelectChar(CharType charType, const std::vector<int>& charIds) {
  ::casita::SelectChar(*this, charType, charIds);
}

void GameHudController::Respawn(Transform* character) { ::casita::Respawn(*this, character); }

ChairController* GameHudController::CloseEnoughToAChair(Vec3 position) {
  return ::casita::CloseEnoughToAChair(*this, position);
}

// The leading `::casita::` is needed in these forwarders: inside the class the bare name would
// find the member instead of the free function.
bool GameHudController::RateSystem() { return ::casita::RateSystem(*this); }

void GameHudController::CloseCamera() {
  if (cameraAnim) cameraAnim->SetBool("open", false);
  // The flag is cleared even without an animator, since BackKey reads it to decide whether the
  // selector is still open.
  cameraStatus = false;
}

// ==== reflection ================================================================================

void GameHudController::Reflect(Reflector& r) {
  r.Field("zonaScrollIconosPersonajes", zonaScrollIconosPersonajes);
  r.Field("buttonHome", buttonHome);
  r.Field("cameraAnim", cameraAnim);
  r.Field("cameraStatus", cameraStatus);
  r.Field("hudAnchor", hudAnchor);
  r.Field("boundLeft", boundLeft);
  r.Field("boundRight", boundRight);
  r.Field("chararacters", chararacters);
  r.Field("currentRoom", currentRoom);
  r.Field("splashManager", splashManager);
  r.Field("fade", fade);
  r.Field("rate", rate);
  r.Field("zonaSpawnInGameCharacters", zonaSpawnInGameCharacters);
  r.Field("zonaSpawnInGameItems", zonaSpawnInGameItems);
  r.Field("zonaItemHolder", zonaItemHolder);
  r.Field("zonaChairs", zonaChairs);
  r.Field("zonaFloorAnchor", zonaFloorAnchor);
  r.Field("zonaPapelera", zonaPapelera);
  r.Field("itemPf", itemPf);
  r.Field("characterPfs", characterPfs);
  r.Field("clothePf", clothePf);
  r.Field("zonaSpawnCharacters", zonaSpawnCharacters);
  r.Field("zonaStaticItems", zonaStaticItems);
  r.Field("rateStartTime", rateStartTime);
  r.Field("timeToRate", timeToRate);
  r.Field("rateShown", rateShown);
  r.Field("from", from);
  r.Field("to", to);
  // The methods registered by name all take no arguments; the switches that need a target panel
  // are not among them.
  r.Method("OpenMainMenu", &GameHudController::OpenMainMenu);
  r.Method("ChangeFade", &GameHudController::ChangeFade);
  r.Method("OpenCloseCharSelector", &GameHudController::OpenCloseCharSelector);
  r.Method("CloseCamera", &GameHudController::CloseCamera);
}

}  // namespace casita
