// The stored looks of one character: hair, garment and face, kept in the preference store under
// "CharacterPP" + id as three decimal integers joined by '#' ("10#7#2": hair 10, garment 7,
// face 2). The HUD restores them at start-up; a garment put on and the mirror store them.
// A damaged entry (fewer than three parts, a part that is not a decimal integer, a number
// that names no picture) is never applied: the record keeps the scene's looks, one log line
// says so, and the next store writes a well-formed entry again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "characters/Chararacter.h"
#include "common/PrefKeys.h"

namespace casita {

struct CharacterLooks {
  static inline const std::string& kKeyPrefix = PrefKeys::kCharacterLooksPrefix;
  static constexpr const char* kNoEntry = "null";  // what a missing key reads as
  static constexpr char kSeparator = '#';

  int hairId = 0;
  int attachedClothes = 0;
  int faceType = 0;

  bool operator==(const CharacterLooks&) const = default;

  static std::string Key(int charId) { return kKeyPrefix + std::to_string(charId); }
  static CharacterLooks Of(const Chararacter& record);
  void ApplyTo(Chararacter& record) const;

  // "hair#garment#face".
  std::string ToText() const;
  // The first three '#'-separated parts as decimal integers (further parts are ignored), or
  // nothing when there are fewer than three or one of them is not a decimal integer.
  static std::optional<CharacterLooks> Parse(std::string_view text);
  // Every number names a picture for `record`'s type and body: hair, garment in both poses,
  // face.
  bool HasPicturesFor(const Chararacter& record) const;

  // ---- the preference store ----
  enum class Restored { Applied, NoEntry, Unreadable, NoPicture };
  // Reads the entry of `record.charId` and applies it when it is sound; a damaged one leaves
  // the record as it is and writes one log line.
  static Restored Restore(Chararacter& record);
  // Writes the record's looks under its key and flushes the store.
  static void Store(const Chararacter& record);
};

}  // namespace casita
