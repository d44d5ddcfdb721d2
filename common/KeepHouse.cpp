// The "Keep the house" setting in the preference store.
#include "common/KeepHouse.h"

#include "common/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

bool KeepHouseOn() { return PlayerPrefs::GetInt(PrefKeys::kKeepHouse, 0) == 1; }

void SetKeepHouse(bool on) {
  PlayerPrefs::SetInt(PrefKeys::kKeepHouse, on ? 1 : 0);
  PlayerPrefs::Save();
}

}  // namespace casita
