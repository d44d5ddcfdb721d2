// Type names of the preference store and the conversion of a stored value into a listed entry.
#include "platform/storage/PrefEntry.h"

namespace casita {

std::string_view PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "unknown";
}

std::optional<PrefType> PrefTypeFromName(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String})
    if (PrefTypeName(type) == name) return type;
  return std::nullopt;
}

PrefEntry MakePrefEntry(std::string key, const PrefValue& value) {
  PrefEntry entry;
  entry.key = std::move(key);
  entry.type = TypeOf(value);
  if (const auto* i = std::get_if<std::int32_t>(&value)) entry.intValue = *i;
  if (const auto* f = std::get_if<float>(&value)) entry.floatValue = *f;
  if (const auto* s = std::get_if<std::string>(&value)) entry.stringValue = *s;
  return entry;
}

}  // namespace casita
