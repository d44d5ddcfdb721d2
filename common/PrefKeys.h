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
// "Keep the house", the parents' setting that brings the house back as it was left.
inline const std::string kKeepHouse = "CasitaKeepHouse";        // int: 1 on; missing or 0 = off
inline const std::string kLastRoom = "CasitaLastRoom";          // int: index of the room play was last in
inline const std::string kHeldItemPrefix = "CasitaHeld";        // + item id: character id#x#y#z (room items zone)
inline const std::string kCharacterPlacePrefix = "CasitaChar";  // + character id: room#x#y#z#seat
inline const std::string kPetPlacePrefix = "CasitaPet";         // + pet number: room#x#y#z#seat

}  // namespace casita::PrefKeys
