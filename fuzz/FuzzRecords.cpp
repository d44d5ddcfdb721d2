// Fuzz target: what the preference store gives back to the game: an item's save record (six
// '#'-separated fields) and a character's looks (three integers joined by '#'), read by the
// game's own readers; whatever reads must also write back and read the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "characters/CharacterLooks.h"
#include "common/NumberText.h"
#include "items/ItemSavedData.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace casita;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Log::Clear();

  ItemSavedData record;
  record.itemId = 7;
  PlayerPrefs::SetString(record.Key(), text);
  if (record.LoadData()) {
    // A record that reads holds finite places; written again it reads back to the same values.
    if (!std::isfinite(record.currentSavePoint.x) || !std::isfinite(record.currentSavePoint.y) ||
        !std::isfinite(record.currentSavePoint.z))
      std::abort();
    ItemSavedData again = record;
    PlayerPrefs::SetString(again.Key(), record.RecordText());
    if (!again.LoadData() || again.currentItemHolder != record.currentItemHolder ||
        again.currentZonaId != record.currentZonaId || again.currentIsInItemHolder != record.currentIsInItemHolder)
      std::abort();
  }

  // The looks: hair, garment and face; what reads writes back to the same looks.
  if (const std::optional<CharacterLooks> looks = CharacterLooks::Parse(text))
    if (CharacterLooks::Parse(looks->ToText()) != looks) std::abort();
  float f = 0;
  if (ParseCultureFloat(text, f) && !std::isfinite(f)) std::abort();
  return 0;
}
