// The rating timer of the game HUD: once the HUD has lived longer than its timeToRate, the next
// warp shows the rating prompt, once in the app's life on this device ("RateAppeared" = 1).
// Every other warp offers an interstitial instead. The HUD's RateSystem() and the warp buttons
// call these.
#pragma once

namespace casita {

class GameHudController;

// Shows the prompt if its time has come; true when it did.
bool RateSystem(GameHudController& hud);

// What a warp button does before it warps: the rating prompt, or else an interstitial.
void OfferRatingOrInterstitial();

}  // namespace casita
