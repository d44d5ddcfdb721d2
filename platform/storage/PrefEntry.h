// The value types of the preference store (int, float, string) and the plain record that lists
// one stored entry, as the state dump and the developer tools read them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace casita {

enum class PrefType { Int, Float, String };

// One stored value; the alternative's index is its PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// Looks a key up by any text, without making a string of it.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Every value of a store by key. Hashed: the game writes a record each time an item lands, and
// a sorted tree of thousands of keys sharing a prefix costs a dozen text compares a write.
// Whatever lists the entries sorts them (PrefStore::Entries).
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// One entry as PrefStore::Entries() lists it. Only the field matching `type` is meaningful.
struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};

inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

// "int", "float", "string": the names written in the file's type column and in dumps.
std::string_view PrefTypeName(PrefType type);
std::optional<PrefType> PrefTypeFromName(std::string_view name);

PrefEntry MakePrefEntry(std::string key, const PrefValue& value);

}  // namespace casita
