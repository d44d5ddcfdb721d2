// The parents' "Keep the house" setting: off unless a parent turned it on. While it is on, the
// house records every place an item, character or pet is left in and puts them back there at the
// next start.
#pragma once

namespace casita {

bool KeepHouseOn();
// Stores the setting and flushes the store.
void SetKeepHouse(bool on);

}  // namespace casita
