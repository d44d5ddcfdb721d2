// Typed reads of optional JSON members for the animation files: a member of the wrong type
// reads as the default (and the caller reports it), so bad content never throws.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace casita::animjson {

inline float NumberOr(const nlohmann::json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

inline bool BoolOr(const nlohmann::json& j, const char* key, bool fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string StringOr(const nlohmann::json& j, const char* key, const std::string& fallback = {}) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// True when the member is present but not of the wanted kind.
inline bool Mistyped(const nlohmann::json& j, const char* key, bool (nlohmann::json::*is)() const noexcept) {
  const auto it = j.find(key);
  return it != j.end() && !((*it).*is)();
}

}  // namespace casita::animjson
