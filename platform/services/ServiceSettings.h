// What the command line chose for the outside services. Ads are off in ordinary play; the
// switch that turns the simulated interstitial and banner on (for demonstrations and tests) sets
// `adsOn` before the main scene starts.
#pragma once

namespace casita {

struct ServiceSettings {
  static inline bool adsOn = false;
};

}  // namespace casita
