// Writing and reading an item's save record in the preference store.
#include "items/ItemSavedData.h"

#include <algorithm>
#include <charconv>

#include "core/GameHudController.h"
#include "common/KeepHouse.h"
#include "common/NumberText.h"
#include "items/RoomController.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

// A drop into a hand must fill heldByCharId and heldRoomPoint before calling this, because the
// write below uses them. The position is stored as given; ItemController passes the local position
// under the item's new parent, so reparenting has to come first.
void ItemSavedData::SaveData(Vec3 position, bool isInItemHolderIn, int currentItemHolderIn) {
  currentItemHolder = currentItemHolderIn;
  currentIsInItemHolder = isInItemHolderIn;
  const GameHudController* hud = GameHudController::Instance.get();
  const RoomController* room = hud ? hud->currentRoom.get() : nullptr;
  // The sibling index becomes the stored room id, and ItemController::PlaceAt later uses that id
  // to index RoomManager::roomControllers, so the room objects and that list must keep the same
  // order.
  if (room) currentZonaId = room->transform().GetSiblingIndex();
  else Log::Write("items: no current room; record " + Key() + " keeps room " + std::to_string(currentZonaId));
  currentSavePoint = position;
  WriteEntries(true);
}

// Takes the room from the caller instead of the HUD, so an item can be recorded in a room other
// than the current one, as the tidy-up does.
void ItemSavedData::SaveDataAt(int zonaId, Vec3 position, bool isInItemHolderIn, int currentItemHolderIn, bool flush) {
  currentItemHolder = currentItemHolderIn;
  currentIsInItemHolder = isInItemHolderIn;
  currentZonaId = zonaId;
  currentSavePoint = position;
  WriteEntries(flush);
}

namespace {

// Room for a key: a prefix of the store's keys and a 32-bit id.
constexpr std::size_t kRecordKeyChars = 48;
// Room for a record's text: three numbers, two ids, the flag and the separators.
constexpr std::size_t kRecordTextChars = 3 * (kFloatG7MaxChars + 1) + 2 * 12 + 2 + 8;

// `prefix` + `id` written into `buf`: the key of one of an item's entries, without a string.
std::string_view RecordKey(const std::string& prefix, int id, char (&buf)[kRecordKeyChars]) {
  // Twelve characters stay free for the id, enough for "-2147483648" (11). A prefix over 36
  // characters would be cut here but not in Key(), so the two keys would no longer match.
  const std::size_t n = std::min(prefix.size(), kRecordKeyChars - 12);
  std::copy_n(prefix.data(), n, buf);
  char* end = std::to_chars(buf + n, buf + kRecordKeyChars, id).ptr;
  return {buf, static_cast<std::size_t>(end - buf)};
}

}  // namespace

// A point of (1.5, -2, 0) in holder 3 of room 2 gives "1.5#-2#0#1#3#2". The result is a view into
// `buf` without a terminating zero, so it lasts only as long as the buffer.
std::string_view ItemSavedData::WriteRecordText(char* buf) const {
  char* p = WriteFloatG7(buf, currentSavePoint.x);
  *p++ = '#';
  p = WriteFloatG7(p, currentSavePoint.y);
  *p++ = '#';
  p = WriteFloatG7(p, currentSavePoint.z);
  *p++ = '#';
  *p++ = currentIsInItemHolder ? '1' : '0';
  *p++ = '#';
  p = std::to_chars(p, p + 12, currentItemHolder).ptr;
  *p++ = '#';
  p = std::to_chars(p, p + 12, currentZonaId).ptr;
  return {buf, static_cast<std::size_t>(p - buf)};
}

void ItemSavedData::WriteEntries(bool flush) {
  // Written many times a frame when many items land: the keys and the text are put together in
  // place, without building strings.
  char keyBuf[kRecordKeyChars];
  char textBuf[kRecordTextChars];
  PlayerPrefs::SetString(RecordKey(ITEMDATAPP, itemId, keyBuf), WriteRecordText(textBuf));
  // Reuses keyBuf, which overwrites the item key; the first SetString has to come before this.
  const std::string_view held = RecordKey(PrefKeys::kHeldItemPrefix, itemId, keyBuf);
  if (heldByCharId >= 0 && KeepHouseOn())
    PlayerPrefs::SetString(held, std::to_string(heldByCharId) + "#" + FormatFloatG7(heldRoomPoint.x) + "#" +
                                     FormatFloatG7(heldRoomPoint.y) + "#" + FormatFloatG7(heldRoomPoint.z));
  else if (PlayerPrefs::CountKeysStartingWith(PrefKeys::kHeldItemPrefix) > 0 && PlayerPrefs::HasKey(held))
    PlayerPrefs::DeleteKey(held);  // a hand record is rare: most writes need not look for one
  // Clearing the id makes a hand record last for one write only: the next save, say on the floor,
  // takes the delete branch unless a new hand drop set it again.
  heldByCharId = -1;
  if (flush) PlayerPrefs::Save();
}

// Both outputs stay untouched unless the answer is kRead. "4#1.5#-2#0" reads as character 4 at
// (1.5, -2, 0); a negative id or any count other than four parts is kDamaged.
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

// Copies the text into a string because the view would point into the local buffer after
// returning.
std::string ItemSavedData::RecordText() const {
  char buf[kRecordTextChars];
  return std::string(WriteRecordText(buf));
}

bool ItemSavedData::LoadData() {
  const std::string text = PlayerPrefs::GetString(Key(), kNoRecord);
  // The "0" default cannot be mistaken for a record, since a real one has six fields.
  if (text == kNoRecord) return false;
  const auto parts = SplitText(text, '#');
  Vec3 point;
  int holder = 0, zone = 0;
  // Everything is parsed into locals first, so a bad field leaves the item unchanged. Fields past
  // the sixth are ignored.
  const bool ok = parts.size() >= static_cast<std::size_t>(kFieldCount) && ParseCultureFloat(parts[0], point.x) &&
                  ParseCultureFloat(parts[1], point.y) && ParseCultureFloat(parts[2], point.z) &&
                  ParseDecimalInt(parts[4], holder) && ParseDecimalInt(parts[5], zone);
  if (!ok) {
    Log::Write("items: unreadable record under " + Key() + ", treated as none");
    return false;
  }
  currentSavePoint = point;
  // Any text other than "1" counts as not in a holder and does not reject the record.
  currentIsInItemHolder = parts[3] == "1";
  currentItemHolder = holder;
  currentZonaId = zone;
  return true;
}

// Describes the initial place only, with coordinates to one decimal; the current fields do not
// appear.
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
