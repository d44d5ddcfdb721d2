// The save record of one item: its id, where it started (set once for the house by the
// authoring pass) and where it was last left, written to the preference store under "AAA"+id
// as six '#'-separated fields: x, y, z, in-holder ("1"/"0"), holder id, room index.
#pragma once

#include <string>
#include <string_view>

#include "common/PrefKeys.h"
#include "platform/scene/Math.h"

namespace casita {

class Reflector;

struct ItemSavedData {
  static inline const std::string& ITEMDATAPP = PrefKeys::kItemRecordPrefix;
  static constexpr const char* kNoRecord = "0";  // what a missing key reads as
  static constexpr int kFieldCount = 6;

  int itemId = 0;
  int intitialZonaId = 0;
  Vec3 initialSavePoint{};
  bool initialIsInItemHolder = false;
  int initialItemHolder = -1;
  bool currentIsInItemHolder = false;
  int currentZonaId = 0;
  Vec3 currentSavePoint{};
  int currentItemHolder = -1;
  // Set by a drop into a hand just before SaveData, which consumes it: the character's id and
  // the item's place in the room's item zone. Not part of the scene.
  int heldByCharId = -1;
  Vec3 heldRoomPoint{};

  // Records the current place (room = the HUD's current room) and writes and flushes the entry.
  void SaveData(Vec3 position, bool isInItemHolderIn, int currentItemHolderIn);
  // Records the given place in room `zonaId` and writes the entry; flushes only when `flush`
  // (a caller that writes many records flushes once, so that they land together).
  void SaveDataAt(int zonaId, Vec3 position, bool isInItemHolderIn, int currentItemHolderIn, bool flush = true);
  // Reads the entry into the current fields; false (fields untouched) when there is none or it
  // cannot be read.
  bool LoadData();
  std::string ToString() const;

  std::string Key() const { return ITEMDATAPP + std::to_string(itemId); }
  // The hand record of a kept house, under "CasitaHeld" + id: the holding character's id and the
  // item's place in its room's item zone, "id#x#y#z". Each write of the item's entry also writes
  // (while the setting is on and `heldByCharId` is set) or removes it, in the same flush.
  std::string HeldKey() const { return PrefKeys::kHeldItemPrefix + std::to_string(itemId); }
  enum class Held { kNone, kRead, kDamaged };
  Held LoadHeld(int& charId, Vec3& roomPoint) const;
  // The entry's text for the current fields.
  std::string RecordText() const;

  void Reflect(Reflector& r);

 private:
  void WriteEntries(bool flush);
  // The entry's text written at `buf` (room for every field at its longest); answers it.
  std::string_view WriteRecordText(char* buf) const;
};

}  // namespace casita
