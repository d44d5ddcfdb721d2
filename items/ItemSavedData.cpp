// Writing and reading an item's save record in the preference store.
#include "items/ItemSavedData.h"

#include "core/GameHudController.h"
#include "common/KeepHouse.h"
#include "common/NumberText.h"
#include "items/RoomController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

void ItemSavedData::SaveData(Vec3 position, bool isInItemHolderIn, int currentItemHolderIn) {
  currentItemHolder = currentItemHolderIn;
  currentIsInItemHolder = isInItemHolderIn;
  const GameHudController* hud = GameHudController::Instance.get();
  const RoomController* room = hud ? hud->currentRoom.get() : nullptr;
  if (room) currentZonaId = room->transform().GetSiblingIndex();
  else Log::Write("items: no current room; record " + Key() + " keeps room " + std::to_string(currentZonaId));
  currentSavePoint = position;
  WriteEntries(true);
}

void ItemSavedData::SaveDataAt(int zonaId, Vec3 position, bool isInItemHolderIn, int currentItemHolderIn, bool flush) {
  currentItemHolder = currentItemHolderIn;
  currentIsInItemHolder = isInItemHolderIn;
  currentZonaId = zonaId;
  currentSavePoint = position;
  WriteEntries(flush);
}

void ItemSavedData::WriteEntries(bool flush) {
  PlayerPrefs::SetString(Key(), RecordText());
  const std::string held = HeldKey();
  if (heldByCharId >= 0 && KeepHouseOn())
    PlayerPrefs::SetString(held, std::to_string(heldByCharId) + "#" + FormatFloatG7(heldRoomPoint.x) + "#" +
                                     FormatFloatG7(heldRoomPoint.y) + "#" + FormatFloatG7(heldRoomPoint.z));
  else if (PlayerPrefs::HasKey(held))
    PlayerPrefs::DeleteKey(held);
  heldByCharId = -1;
  if (flush) PlayerPrefs::Save();
}

ItemSavedData::Held ItemSavedData::LoadHeld(int& charId, Vec3& roomPoint) const {
  const std::string key = HeldKey();
  if (!PlayerPrefs::HasKey(key)) return Held::kNone;
  const std::string text = PlayerPrefs::GetString(key, "");
  const auto parts = SplitText(text, '#');
  int id = -1;
  Vec3 p;
  const bool ok = parts.size() == 4 && ParseDecimalInt(parts[0], id) && id >= 0 && ParseCultureFloat(parts[1], p.x) &&
                  ParseCultureFloat(parts[2], p.y) && ParseCultureFloat(parts[3], p.z);
  if (!ok) {
    Log::Write("items: unreadable hand record under " + key + " (\"" + text + "\"), skipped");
    return Held::kDamaged;
  }
  charId = id;
  roomPoint = p;
  return Held::kRead;
}

std::string ItemSavedData::RecordText() const {
  return FormatFloatG7(currentSavePoint.x) + "#" + FormatFloatG7(currentSavePoint.y) + "#" +
         FormatFloatG7(currentSavePoint.z) + "#" + (currentIsInItemHolder ? "1" : "0") + "#" +
         std::to_string(currentItemHolder) + "#" + std::to_string(currentZonaId);
}

bool ItemSavedData::LoadData() {
  const std::string text = PlayerPrefs::GetString(Key(), kNoRecord);
  if (text == kNoRecord) return false;
  const auto parts = SplitText(text, '#');
  Vec3 point;
  int holder = 0, zone = 0;
  const bool ok = parts.size() >= static_cast<std::size_t>(kFieldCount) && ParseCultureFloat(parts[0], point.x) &&
                  ParseCultureFloat(parts[1], point.y) && ParseCultureFloat(parts[2], point.z) &&
                  ParseDecimalInt(parts[4], holder) && ParseDecimalInt(parts[5], zone);
  if (!ok) {
    Log::Write("items: unreadable record under " + Key() + ", treated as none");
    return false;
  }
  currentSavePoint = point;
  currentIsInItemHolder = parts[3] == "1";
  currentItemHolder = holder;
  currentZonaId = zone;
  return true;
}

std::string ItemSavedData::ToString() const {
  return "Item ID :" + std::to_string(itemId) + " , ItemId :" + std::to_string(itemId) + " , Inital Zona ID" +
         std::to_string(intitialZonaId) + " , InitialPos" + "(" + FormatFixed1(initialSavePoint.x) + ", " +
         FormatFixed1(initialSavePoint.y) + ", " + FormatFixed1(initialSavePoint.z) + ")";
}

void ItemSavedData::Reflect(Reflector& r) {
  r.Field("itemId", itemId);
  r.Field("intitialZonaId", intitialZonaId);
  r.Field("initialSavePoint", initialSavePoint);
  r.Field("initialIsInItemHolder", initialIsInItemHolder);
  r.Field("initialItemHolder", initialItemHolder);
  r.Field("currentIsInItemHolder", currentIsInItemHolder);
  r.Field("currentZonaId", currentZonaId);
  r.Field("currentSavePoint", currentSavePoint);
  r.Field("currentItemHolder", currentItemHolder);
}

}  // namespace casita
