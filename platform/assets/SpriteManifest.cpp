// Reading the sprite manifest field by field, checking each field's type before it is read.
#include "platform/assets/SpriteManifest.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"

namespace casita {
namespace {

// Turns manifest text into a map from sprite path to pivot, pixels per unit and anchors.
// ReadSpriteManifest checks the outer shape and settles the default ppu, then hands each sprite to
// ReadEntry, which returns either a whole entry or the JSON pointer of the first bad field.
// Numbers pass through FiniteFloat, and malformed input ends as a log line and a smaller or empty
// map.
constexpr float kDefaultPixelsPerUnit = 100;

using Json = nlohmann::json;

// A JSON pointer to a member: "/sprites/Items~1item3/pivot".
std::string Member(const std::string& parent, const std::string& key) {
  // In a JSON pointer "/" separates and "~" escapes, so both are rewritten inside a key. Working
  // one character at a time keeps the "~" of a fresh "~1" from being escaped again.
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return parent + "/" + escaped;
}

std::optional<float> FiniteFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  // The bound sits just under the largest float, about 3.4e38, because casting a double beyond
  // float's range is undefined; 1e39 is refused here.
  if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<float> PixelsPerUnit(const Json& j) {
  const std::optional<float> v = FiniteFloat(j);
  // Tested after the cast to float, so a tiny value such as 1e-60, which becomes 0, is refused
  // too.
  if (!v || *v <= 0) return std::nullopt;
  return v;
}

// One entry, or the path of its first bad field in `bad`.
std::optional<SpriteManifestEntry> ReadEntry(const Json& e, const std::string& path, float defaultPpu,
                                             std::string& bad) {
  if (!e.is_object()) {
    bad = path + " is not an object";
    return std::nullopt;
  }
  SpriteManifestEntry m;
  // Set before the lookup so that an entry without its own ppu keeps the file's default.
  m.ppu = defaultPpu;
  if (const auto it = e.find("ppu"); it != e.end()) {
    const std::optional<float> ppu = PixelsPerUnit(*it);
    if (!ppu) {
      bad = Member(path, "ppu") + " is not a positive number";
      return std::nullopt;
    }
    m.ppu = *ppu;
  }
  if (const auto it = e.find("pivot"); it != e.end()) {
    // The array and size tests run before the indexing, so a bare number or [0.5] gives nullopt
    // instead of an out-of-range read.
    const std::optional<float> x = it->is_array() && it->size() == 2 ? FiniteFloat((*it)[0]) : std::nullopt;
    const std::optional<float> y = it->is_array() && it->size() == 2 ? FiniteFloat((*it)[1]) : std::nullopt;
    if (!x || !y) {
      bad = Member(path, "pivot") + " is not two numbers";
      return std::nullopt;
    }
    m.pivot = {*x, *y};
  }
  if (const auto it = e.find("anchors"); it != e.end()) {
    if (!it->is_object()) {
      bad = Member(path, "anchors") + " is not an object";
      return std::nullopt;
    }
    for (const auto& [name, values] : it->items()) {
      const std::string at = Member(Member(path, "anchors"), name);
      if (!values.is_array()) {
        bad = at + " is not a list of numbers";
        return std::nullopt;
      }
      // An empty list passes and is kept as an anchor with no numbers.
      std::vector<float> numbers;
      for (const Json& v : values) {
        const std::optional<float> f = FiniteFloat(v);
        if (!f) {
          bad = at + " is not a list of numbers";
          return std::nullopt;
        }
        numbers.push_back(*f);
      }
      m.anchors[name] = std::move(numbers);
    }
  }
  return m;
}

}  // namespace

SpriteManifest ReadSpriteManifest(std::string_view text, const std::string& file) {
  SpriteManifest manifest;
  // The final false turns exceptions off: broken text comes back as a discarded value, tested
  // next.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Write("resources: unreadable sprite manifest " + file);
    return manifest;
  }
  const auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) {
    Log::Write("resources: unreadable sprite manifest " + file + ": /sprites is not an object");
    return manifest;
  }
  float defaultPpu = kDefaultPixelsPerUnit;
  if (const auto it = j.find("ppu"); it != j.end()) {
    // A bad file-wide ppu costs only itself; the sprites are still read, with 100 as their
    // default.
    if (const std::optional<float> ppu = PixelsPerUnit(*it)) defaultPpu = *ppu;
    else Log::Write("resources: " + file + ": /ppu is not a positive number; using 100");
  }
  for (const auto& [path, e] : sprites->items()) {
    std::string bad;
    if (std::optional<SpriteManifestEntry> entry = ReadEntry(e, Member("/sprites", path), defaultPpu, bad))
      manifest[path] = std::move(*entry);
    else
      Log::Write("resources: " + file + ": " + bad + "; the entry is skipped");
  }
  return manifest;
}

}  // namespace casita
