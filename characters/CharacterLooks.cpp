// Reading and writing a character's stored looks.
#include "characters/CharacterLooks.h"

#include "characters/CharacterSprites.h"
#include "common/NumberText.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

namespace {

// Turns a record's three look numbers into stored text and back, and lets stored numbers into a
// record only once they are proved usable. Restore reads the entry, Parse splits it,
// HasPicturesFor tests it against the record's type and body, and ApplyTo runs last, so a refused
// entry leaves the record untouched. An empty path counts as no picture, so a Baby record takes no
// stored looks.
bool PictureExists(const std::string& path) { return !path.empty() && Resources::SpriteExists(path); }

}  // namespace

CharacterLooks CharacterLooks::Of(const Chararacter& record) {
  return {record.hairId, record.attachedClothes, record.faceType};
}

void CharacterLooks::ApplyTo(Chararacter& record) const {
  record.hairId = hairId;
  record.attachedClothes = attachedClothes;
  record.faceType = faceType;
}

std::string CharacterLooks::ToText() const {
  return std::to_string(hairId) + kSeparator + std::to_string(attachedClothes) + kSeparator +
         std::to_string(faceType);
}

std::optional<CharacterLooks> CharacterLooks::Parse(std::string_view text) {
  int values[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    // Also keeps substr from throwing, since it may not start past the end of the text.
    if (start > text.size()) return std::nullopt;  // fewer than three parts
    const std::size_t at = text.find(kSeparator, start);
    const std::string_view part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!ParseDecimalInt(part, values[i])) return std::nullopt;
    // After the last part, start goes one past the end, so a missing part is told from an empty
    // one. For "10#7" start runs 0, 3, 5; 5 exceeds the size 4 and the third pass returns nothing.
    start = at == std::string_view::npos ? text.size() + 1 : at + 1;
  }
  return CharacterLooks{values[0], values[1], values[2]};
}

bool CharacterLooks::HasPicturesFor(const Chararacter& record) const {
  // A negative number is refused before any path is built from it.
  if (hairId < 0 || attachedClothes < 0 || faceType < 0) return false;
  const CharType type = record.charType;
  return PictureExists(CharacterSprites::Hair(type, hairId)) &&
         PictureExists(CharacterSprites::Garment(type, attachedClothes)) &&
         PictureExists(CharacterSprites::GarmentSitting(type, attachedClothes)) &&
         PictureExists(CharacterSprites::Face(record.bodyType, faceType));
}

CharacterLooks::Restored CharacterLooks::Restore(Chararacter& record) {
  const std::string key = Key(record.charId);
  const std::string stored = PlayerPrefs::GetString(key, kNoEntry);
  // A missing key is a normal case, so it returns without a log line.
  if (stored == kNoEntry) return Restored::NoEntry;
  const std::optional<CharacterLooks> looks = Parse(stored);
  if (!looks) {
    Log::Write("characters: unreadable looks under " + key + ", keeping the scene's");
    return Restored::Unreadable;
  }
  if (!looks->HasPicturesFor(record)) {
    Log::Write("characters: looks under " + key + " name a picture that does not exist, keeping the scene's");
    return Restored::NoPicture;
  }
  looks->ApplyTo(record);
  return Restored::Applied;
}

void CharacterLooks::Store(const Chararacter& record) {
  PlayerPrefs::SetString(Key(record.charId), Of(record).ToText());
  PlayerPrefs::Save();
}

}  // namespace casita
