// The value types of the preference store (int, float, string) and the plain record that lists
// one stored entry, as the state dump and the developer tools read them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace casita {

enum class PrefType { Int, Float, String };

// One stored value; the alternative's index is its PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// Every value of a store by key, sorted so that dumps come out in a stable order.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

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
