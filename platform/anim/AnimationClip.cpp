// Animation clips: reading curves and events from JSON, and evaluating curves at a time.
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/anim/AnimJson.h"
#include "platform/assets/Resources.h"

namespace casita {

// ==== evaluation ==============================================================================

std::size_t AnimationCurve::KeyAt(float t) const {
  // The last key whose time is not after t; the first key before it.
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  // upper_bound finds the first key strictly later than t, so the key before it is the one in
  // force. With times 0, 1, 2 and t = 1 it stops at index 2 and the answer is 1. Where keys share
  // a time, the last of them wins. An empty curve also answers 0, so callers check for keys before
  // they index with it.
  return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

// Blends each number linearly between the key in force and the next one. With keys 10 at time 1
// and 20 at time 3, t = 1.5 gives f = 0.25 and writes 12.5. The caller's buffer must hold width
// floats.
void AnimationCurve::Evaluate(float t, float* out) const {
  // Without keys the caller's buffer stays as it was.
  if (times.empty()) return;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t i = KeyAt(t);
  const float* a = &values[i * w];
  // Copies the key unblended for step curves, after the last key, and at or before the key's own
  // time. The last test matters for t before the first key, where KeyAt still answers 0 and f
  // would come out negative.
  if (step || i + 1 >= times.size() || t <= times[i]) {
    std::copy(a, a + w, out);
    return;
  }
  const float* b = &values[(i + 1) * w];
  const float span = times[i + 1] - times[i];
  const float f = span > 0 ? (t - times[i]) / span : 1.0f;
  for (std::size_t k = 0; k < w; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

// ==== reading =================================================================================

namespace {

// A row of the table that ReadProperty searches. A sprite row keeps width 0 to the end, because
// its keys carry no numbers.
struct PropertyName {
  const char* name;
  CurveProperty property;
  int width;  // 0: taken from the keys
};

// Names are matched exactly. Any other non-empty name, such as "scale.z", is taken as a reflected
// field name and then needs a "component".
constexpr PropertyName kProperties[] = {
    {"position", CurveProperty::Position, 0}, {"position.x", CurveProperty::PositionX, 1},
    {"position.y", CurveProperty::PositionY, 1}, {"position.z", CurveProperty::PositionZ, 1},
    {"scale", CurveProperty::Scale, 0},       {"scale.x", CurveProperty::ScaleX, 1},
    {"scale.y", CurveProperty::ScaleY, 1},    {"rotation", CurveProperty::Rotation, 1},
    {"active", CurveProperty::Active, 1},     {"color", CurveProperty::Color, 4},
    {"alpha", CurveProperty::Alpha, 1},       {"sprite", CurveProperty::Sprite, 0},
};

// Used for colour, alpha and sprite curves that name no component.
constexpr const char* kDefaultComponent = "SpriteRenderer";

// One key's value as numbers; false when it is not a number, bool, number list or colour.
bool ReadNumbers(const nlohmann::json& v, CurveProperty property, std::vector<float>& out) {
  out.clear();
  // Only "color" curves go through ReadColor; an alpha curve takes a plain number or bool like the
  // rest.
  if (property == CurveProperty::Color) {
    Color c;
    if (!ReadColor(v, c)) return false;
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  if (v.is_boolean()) {
    // Bools travel as 1 and 0 and are turned back with a 0.5 threshold when written to the scene.
    out.push_back(v.get<bool>() ? 1.0f : 0.0f);
    return true;
  }
  if (v.is_number()) {
    out.push_back(v.get<float>());
    return true;
  }
  // Four is the ceiling because Animator::ApplyCurve evaluates into a buffer of four floats.
  if (!v.is_array() || v.empty() || v.size() > 4) return false;
  for (const auto& e : v) {
    if (!e.is_number()) return false;
    out.push_back(e.get<float>());
  }
  return true;
}

// A key as [time, value] or {"time": t, "value": v}.
bool SplitKey(const nlohmann::json& k, float& time, nlohmann::json& value) {
  if (k.is_array() && k.size() == 2 && k[0].is_number()) {
    time = k[0].get<float>();
    value = k[1];
    return true;
  }
  if (k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value")) {
    time = k["time"].get<float>();
    value = k["value"];
    return true;
  }
  return false;
}

// Sets up the curve from its property name. A non-empty c.field afterwards marks a curve that
// writes to a component; ReadCurve and Animator::Bind both rely on that test.
bool ReadProperty(const std::string& name, AnimationCurve& c) {
  for (const PropertyName& p : kProperties)
    if (name == p.name) {
      c.property = p.property;
      c.width = p.width;
      c.step = p.property == CurveProperty::Active || p.property == CurveProperty::Sprite;
      if (p.property == CurveProperty::Color || p.property == CurveProperty::Alpha) c.field = "color";
      if (p.property == CurveProperty::Sprite) c.field = "sprite";
      return true;
    }
  if (name.empty()) return false;
  c.property = CurveProperty::Field;
  c.field = name;
  return true;
}

// Reads the keys of one curve; false (with an error) when the curve must be skipped.
bool ReadKeys(const nlohmann::json& keys, AnimationCurve& c, const std::string& where,
              std::vector<std::string>& errors) {
  // A missing "keys" member arrives here as null and is refused too. Refusing an empty list is
  // what lets read.front() below and times.back() in FromJson go unchecked.
  if (!keys.is_array() || keys.empty()) {
    errors.push_back(where + ": \"keys\" must be a non-empty list");
    return false;
  }
  struct Key {
    float time;
    std::vector<float> numbers;
    std::shared_ptr<Sprite> sprite;
  };
  std::vector<Key> read;
  for (const auto& k : keys) {
    Key key{};
    nlohmann::json value;
    // One malformed key drops the whole curve, since the caller skips a curve whose keys fail.
    if (!SplitKey(k, key.time, value) || key.time < 0) {
      errors.push_back(where + ": a key is not [time >= 0, value]");
      return false;
    }
    if (c.property == CurveProperty::Sprite) {
      // Null is a valid sprite key: it clears the sprite from that time on.
      if (!value.is_null() && !value.is_string()) {
        errors.push_back(where + ": a sprite key needs a resource path or null");
        return false;
      }
      if (value.is_string()) {
        key.sprite = Resources::LoadSprite(value.get<std::string>());
        // A sprite that fails to load is reported, but its key stays with a null sprite, so the
        // other keys keep their timing.
        if (!key.sprite) errors.push_back(where + ": no sprite \"" + value.get<std::string>() + "\"");
      }
    } else if (!ReadNumbers(value, c.property, key.numbers)) {
      errors.push_back(where + ": a key value is not a number, bool, list of numbers or colour");
      return false;
    }
    // One bool key makes the whole curve hold its values. Blended, false at 0 and true at 1 would
    // pass the 0.5 threshold at time 0.5 instead of switching at 1.
    if (value.is_boolean()) c.step = true;
    read.push_back(std::move(key));
  }
  if (c.property != CurveProperty::Sprite) {
    // Position and scale take their width from the first key in the file: [1, 2] gives 2, which
    // leaves z alone when the pose is written.
    if (c.width == 0) c.width = static_cast<int>(read.front().numbers.size());
    const bool xyz = c.property == CurveProperty::Position || c.property == CurveProperty::Scale;
    if (xyz && c.width != 2 && c.width != 3) {
      errors.push_back(where + ": position and scale keys need 2 or 3 numbers");
      return false;
    }
    // Equal sizes are required because Evaluate finds key i at values[i * width]; with width 3,
    // key 2 starts at values[6].
    for (const Key& k : read)
      if (static_cast<int>(k.numbers.size()) != c.width) {
        errors.push_back(where + ": keys differ in size");
        return false;
      }
  }
  // KeyAt needs ascending times. The stable sort keeps keys of equal time in file order, which
  // allows a jump: with two keys at time 1, the curve blends towards the first and reads the
  // second from 1 on.
  std::stable_sort(read.begin(), read.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  // Nothing is written to the curve's arrays until all keys have passed, so times, values and
  // sprites stay in step.
  for (Key& k : read) {
    c.times.push_back(k.time);
    c.values.insert(c.values.end(), k.numbers.begin(), k.numbers.end());
    if (c.property == CurveProperty::Sprite) c.sprites.push_back(std::move(k.sprite));
  }
  return true;
}

// The property is read first because it decides whether a component is needed. On false the curve
// may be half filled, and the caller must discard it.
bool ReadCurve(const nlohmann::json& j, AnimationCurve& c, const std::string& where,
               std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": a curve must be an object");
    return false;
  }
  const std::string property = animjson::StringOr(j, "property");
  if (!ReadProperty(property, c)) {
    errors.push_back(where + ": a curve needs a \"property\"");
    return false;
  }
  const auto path = j.find("path");
  if (path != j.end() && !path->is_string()) {
    errors.push_back(where + ": \"path\" must be a string");
    return false;
  }
  if (path != j.end()) c.path = path->get<std::string>();
  const auto comp = j.find("component");
  if (comp != j.end() && comp->is_string()) c.component = comp->get<std::string>();
  const bool onComponent = !c.field.empty();
  if (onComponent && c.component.empty()) {
    // A field name alone does not tell which component holds it, so field curves get no default.
    if (c.property == CurveProperty::Field) {
      errors.push_back(where + ": the field curve \"" + property + "\" needs a \"component\"");
      return false;
    }
    c.component = kDefaultComponent;
  }
  return ReadKeys(j.contains("keys") ? j["keys"] : nlohmann::json(), c, where + " " + property, errors);
}

// Accepts an event only with a numeric time of at least 0 and a non-empty function name.
bool ReadEvent(const nlohmann::json& j, AnimationEvent& e, const std::string& where,
               std::vector<std::string>& errors) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("function") ||
      !j["function"].is_string() || j["function"].get<std::string>().empty()) {
    errors.push_back(where + ": an event needs \"time\" and \"function\"");
    return false;
  }
  e.time = j["time"].get<float>();
  e.function = j["function"].get<std::string>();
  if (e.time < 0) {
    errors.push_back(where + ": the event " + e.function + " has a negative time");
    return false;
  }
  // Only one argument is kept, and the first member that fits wins: with both "int" and "string",
  // the int is sent. With none, arg keeps its default.
  if (j.contains("int") && j["int"].is_number_integer()) e.arg = j["int"].get<int>();
  else if (j.contains("float") && j["float"].is_number()) e.arg = j["float"].get<float>();
  else if (j.contains("string") && j["string"].is_string()) e.arg = j["string"].get<std::string>();
  else if (j.contains("bool") && j["bool"].is_boolean()) e.arg = j["bool"].get<bool>();
  return true;
}

}  // namespace

// Returns null only when j is not an object. Other problems go to errors and the clip still comes
// back with whatever could be read, so a non-empty error list does not mean there is no clip.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& label,
                                                      std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(label + ": a clip must be an object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = label;
  float last = 0;
  if (const auto curves = j.find("curves"); curves != j.end() && curves->is_array()) {
    for (const auto& cj : *curves) {
      AnimationCurve c;
      if (!ReadCurve(cj, c, label, errors)) continue;
      // The keys are sorted, so back() is the curve's latest time. Skipped curves do not lengthen
      // the clip.
      last = std::max(last, c.times.back());
      clip->curves.push_back(std::move(c));
    }
  }
  std::vector<AnimationEvent> events;
  if (const auto ev = j.find("events"); ev != j.end() && ev->is_array()) {
    for (const auto& ej : *ev) {
      AnimationEvent e;
      if (ReadEvent(ej, e, label, errors)) events.push_back(std::move(e));
    }
  }
  // Without a valid "duration" the clip ends at its latest key or event: a last key at 1.5 and an
  // event at 2 make it 2 seconds long.
  for (const AnimationEvent& e : events) last = std::max(last, e.time);
  const auto duration = j.find("duration");
  if (duration != j.end() && (!duration->is_number() || duration->get<float>() < 0)) {
    errors.push_back(label + ": \"duration\" must be a number >= 0");
  }
  clip->duration = duration != j.end() && duration->is_number() && duration->get<float>() >= 0
                       ? duration->get<float>()
                       : last;
  // An event after the clip's end would never be reached: report it rather than drop it silently.
  for (AnimationEvent& e : events) {
    // Only an explicit duration can leave an event behind the end; an event exactly at the end is
    // kept.
    if (e.time > clip->duration) {
      errors.push_back(label + ": the event " + e.function + " lies after the clip's end");
      continue;
    }
    clip->events.push_back(std::move(e));
  }
  // Animator::FireEvents stops at the first event past the playhead, so it needs this order.
  // Events of equal time keep their file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace casita
