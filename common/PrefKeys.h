// Every key under which the game keeps something in the preference store, in one place, so that
// the folders that read an entry and the ones that write it never need each other's headers.
// The behaviours that the design names as holders of a key (the HUD's sound switch and rating
// flag, the item record's prefix, the texts' language) refer to these.
#pragma once

#include <string>

namespace casita::PrefKeys {

inline const std::string kSoundSwitch = "SoundOnOff";            // int: 1 on, 0 off; missing = on
inline const std::string kRateAppeared = "RateAppeared";         // int: 1 once the rating prompt showed
inline const std::string kLanguage = "idioma";                   // string: language code, read only
inline const std::string kItemRecordPrefix = "AAA";              // + item id: the item's place
inline const std::string kCharacterLooksPrefix = "CharacterPP";  // + character id: hair#garment#face

}  // namespace casita::PrefKeys
