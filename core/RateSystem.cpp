// The rating timer and the warp's choice between the rating prompt and an interstitial.
#include "core/RateSystem.h"

#include "ads/Ads.h"
#include "core/GameHudController.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace casita {

// Chooses between the rating prompt and an interstitial. The prompt needs rateShown to be false
// and more than timeToRate to have passed since rateStartTime. Its flag is saved before the panel
// shows, so it counts as shown even if the app ends while it is open.
bool RateSystem(GameHudController& hud) {
  if (!hud.rateShown && Time::time - hud.rateStartTime > hud.timeToRate) {
    Log::Write("ShowRate");
    PlayerPrefs::SetInt(GameHudController::PP_HasRateAppeared, 1);
    PlayerPrefs::Save();
    hud.rateShown = true;
    if (GameObject* panel = hud.rate.get()) panel->SetActive(true);
    return true;
  }
  Log::Write("RAteShownOrNotREady");
  return false;
}

void OfferRatingOrInterstitial() {
  GameHudController* hud = GameHudController::Instance.get();
  if (hud && hud->RateSystem()) return;
  Log::Write("No Rate show inter");
  if (Ads* ads = Ads::Instance.get()) ads->ShowInterstitialAd();
}

}  // namespace casita
