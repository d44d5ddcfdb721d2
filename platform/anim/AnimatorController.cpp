// Animator controllers: reading parameters, states, clips and transitions from JSON, and the
// cache that lets every copy of a template share one parsed controller.
#include "platform/anim/AnimatorController.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/anim/AnimJson.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"

namespace casita {

// Linear search for the exact name; -1 means not found. The reader uses it to turn state names
// into indices and to refuse duplicates, so an index it returns stays right only while the order
// of `states` is unchanged.
int AnimatorController::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// Same search over the parameters. Conditions store the index it returns, so parameters must keep
// their position once a transition has been read.
int AnimatorController::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

// ==== reading =================================================================================

namespace {

using Json = nlohmann::json;

// Fills `p` from one entry and returns false when the entry must be dropped. `p` may be half
// filled by then, so the caller uses it only on true. The contains() checks come first because
// operator[] on a const Json must not be given a missing key.
bool ReadParameter(const Json& j, AnimatorParameter& p) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") ||
      !j["type"].is_string())
    return false;
  p.name = j["name"].get<std::string>();
  const std::string type = j["type"].get<std::string>();
  if (type == "bool") p.type = ParameterType::Bool;
  else if (type == "trigger") p.type = ParameterType::Trigger;
  else if (type == "float") p.type = ParameterType::Float;
  else if (type == "int") p.type = ParameterType::Int;
  else return false;
  // A default that is neither a boolean nor a number rejects the whole parameter, and transitions
  // that test it are then refused too. Booleans become 1 or 0 whatever the declared type, because
  // every value is held as a float.
  if (const auto d = j.find("default"); d != j.end()) {
    if (d->is_boolean()) p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
    else if (d->is_number()) p.defaultValue = d->get<float>();
    else return false;
  }
  // Int parameters drop the fraction toward zero: a default of 2.7 is stored as 2.
  if (p.type == ParameterType::Int) p.defaultValue = static_cast<float>(static_cast<int>(p.defaultValue));
  return !p.name.empty();
}

// Resolves a state's "clip", which may be absent, an inline object or a name in `clips`. Named
// clips go through `read`, so states that use the same name share one clip object; inline clips
// are parsed for each state. A null result still leaves the caller with a usable state that
// animates nothing.
std::shared_ptr<const AnimationClip> ReadStateClip(const Json& clip, const Json& clips, const std::string& where,
                                                   std::map<std::string, std::shared_ptr<const AnimationClip>>& read,
                                                   std::vector<std::string>& errors) {
  if (clip.is_null()) return nullptr;
  if (clip.is_object()) return AnimationClip::FromJson(clip, where, errors);
  if (!clip.is_string()) {
    errors.push_back(where + ": \"clip\" must be a clip name or a clip");
    return nullptr;
  }
  const std::string name = clip.get<std::string>();
  if (auto it = read.find(name); it != read.end()) return it->second;
  if (!clips.is_object() || !clips.contains(name)) {
    errors.push_back(where + ": no clip \"" + name + "\"");
    return nullptr;
  }
  auto parsed = AnimationClip::FromJson(clips[name], name, errors);
  // Stored whatever the parse returned, so a clip named by three states is parsed once and its
  // problems are listed once.
  read[name] = parsed;
  return parsed;
}

// Turns one condition into a parameter index and a mode. The declared type of the parameter
// decides which keys are looked at, so the parameters must already be in `c`.
bool ReadCondition(const Json& j, const AnimatorController& c, TransitionCondition& out, const std::string& where,
                   std::vector<std::string>& errors) {
  if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
    errors.push_back(where + ": a condition needs \"param\"");
    return false;
  }
  const std::string name = j["param"].get<std::string>();
  out.parameter = c.FindParameter(name);
  if (out.parameter < 0) {
    errors.push_back(where + ": no parameter \"" + name + "\"");
    return false;
  }
  const ParameterType type = c.parameters[out.parameter].type;
  // A trigger needs no further keys; an "is" or "greater" beside it is ignored.
  if (type == ParameterType::Trigger) {
    out.mode = ConditionMode::Trigger;
    return true;
  }
  if (type == ParameterType::Bool) {
    const auto is = j.find("is");
    if (is != j.end() && !is->is_boolean()) {
      errors.push_back(where + ": \"is\" of \"" + name + "\" must be true or false");
      return false;
    }
    // Leaving out "is" means true: {"param": "open"} gives IsTrue, and only an explicit false
    // gives IsFalse.
    out.mode = is == j.end() || is->get<bool>() ? ConditionMode::IsTrue : ConditionMode::IsFalse;
    return true;
  }
  static constexpr std::pair<const char*, ConditionMode> kCompare[] = {{"greater", ConditionMode::Greater},
                                                                       {"less", ConditionMode::Less},
                                                                       {"equals", ConditionMode::Equals},
                                                                       {"notEqual", ConditionMode::NotEqual}};
  // The first numeric key in table order wins, not the first in the file: {"less": 5, "greater":
  // 2} becomes Greater with threshold 2. A range therefore takes two conditions. A key whose value
  // is not a number is passed over.
  for (const auto& [key, mode] : kCompare)
    if (j.contains(key) && j[key].is_number()) {
      out.mode = mode;
      out.threshold = j[key].get<float>();
      return true;
    }
  errors.push_back(where + ": the number \"" + name + "\" needs greater, less, equals or notEqual");
  return false;
}

// Builds one transition with its names resolved to indices, so all states and parameters must be
// read before it is called. False means the caller drops the transition; the reason is already in
// `errors`.
bool ReadTransition(const Json& j, const AnimatorController& c, AnimatorTransition& t, const std::string& label,
                    std::vector<std::string>& errors) {
  if (!j.is_object() || !j.contains("from") || !j["from"].is_string() || !j.contains("to") ||
      !j["to"].is_string()) {
    errors.push_back(label + ": a transition needs \"from\" and \"to\"");
    return false;
  }
  const std::string from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
  const std::string where = label + ": transition " + from + " -> " + to;
  t.from = from == "any" ? AnimatorTransition::kAnyState : c.FindState(from);
  t.to = c.FindState(to);
  // kAnyState is -1, the same value FindState gives for an unknown name, so `from` is compared
  // with "any" before a negative index counts as an error.
  if ((from != "any" && t.from < 0) || t.to < 0) {
    errors.push_back(where + ": unknown state");
    return false;
  }
  if (const auto e = j.find("exitTime"); e != j.end()) {
    if (!e->is_number() || e->get<float>() < 0) {
      errors.push_back(where + ": \"exitTime\" must be a number >= 0");
      return false;
    }
    t.hasExitTime = true;
    t.exitTime = e->get<float>();
  }
  t.canTransitionToSelf = animjson::BoolOr(j, "canTransitionToSelf", false);
  if (const auto conds = j.find("conditions"); conds != j.end()) {
    if (!conds->is_array()) {
      errors.push_back(where + ": \"conditions\" must be a list");
      return false;
    }
    for (const auto& cj : *conds) {
      TransitionCondition cond;
      // One bad condition discards the whole transition. Keeping it without that condition would
      // let it fire more readily than the file says.
      if (!ReadCondition(cj, c, cond, where, errors)) return false;
      t.conditions.push_back(cond);
    }
  }
  // Without conditions or an exit time it would fire every frame.
  if (t.conditions.empty() && !t.hasExitTime) {
    errors.push_back(where + ": needs conditions or an exit time");
    return false;
  }
  return true;
}

}  // namespace

// Reads in dependency order: parameters, then states with their clips, then the default state and
// transitions, which refer to the earlier parts by index. Bad entries are reported and skipped;
// only a non-object or a controller without states gives null.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& label,
                                                                      std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(label + ": a controller must be an object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = label;
  if (const auto params = j.find("parameters"); params != j.end() && params->is_array())
    for (const auto& pj : *params) {
      AnimatorParameter p;
      if (!ReadParameter(pj, p)) errors.push_back(label + ": a parameter needs a name and a type (bool, trigger, float, int)");
      else if (c->FindParameter(p.name) >= 0) errors.push_back(label + ": the parameter \"" + p.name + "\" is declared twice");
      else c->parameters.push_back(std::move(p));
    }
  // An absent "clips" becomes an empty object, so a state that names a clip gets the ordinary "no
  // clip" error.
  const Json clips = j.contains("clips") ? j["clips"] : Json::object();
  std::map<std::string, std::shared_ptr<const AnimationClip>> readClips;
  if (const auto states = j.find("states"); states != j.end() && states->is_array())
    for (const auto& sj : *states) {
      if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
        errors.push_back(label + ": a state needs a \"name\"");
        continue;
      }
      AnimatorState s;
      s.name = sj["name"].get<std::string>();
      if (c->FindState(s.name) >= 0) {
        errors.push_back(label + ": the state \"" + s.name + "\" is declared twice");
        continue;
      }
      s.clip = ReadStateClip(sj.contains("clip") ? sj["clip"] : Json(), clips, label + ": state " + s.name, readClips, errors);
      // A mistyped value is reported but the state is still added, so transitions that name it
      // keep working.
      if (animjson::Mistyped(sj, "speed", &Json::is_number) || animjson::Mistyped(sj, "loop", &Json::is_boolean))
        errors.push_back(label + ": state " + s.name + ": \"speed\" must be a number and \"loop\" true or false");
      s.speed = animjson::NumberOr(sj, "speed", 1.0f);
      s.loop = animjson::BoolOr(sj, "loop", false);
      c->states.push_back(std::move(s));
    }
  if (c->states.empty()) {
    errors.push_back(label + ": no states");
    return nullptr;
  }
  if (const auto d = j.find("defaultState"); d != j.end()) {
    // A value that is not a string is handled like an unknown name: `defaultState` stays 0, the
    // first state.
    const int index = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
    if (index < 0) errors.push_back(label + ": unknown \"defaultState\"; the first state is used");
    else c->defaultState = index;
  }
  if (const auto trans = j.find("transitions"); trans != j.end() && trans->is_array())
    for (const auto& tj : *trans) {
      AnimatorTransition t;
      if (ReadTransition(tj, *c, t, label, errors)) c->transitions.push_back(std::move(t));
    }
  return c;
}

// ==== cache ===================================================================================

namespace {

// Both maps are guarded by `mutex`, and entries stay until ClearCache.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AnimatorController>> byName;  // null: failed once
  std::map<std::string, std::shared_ptr<const AnimatorController>> byText;
};

// The local static is built on first use, so the cache is ready even for a call made during static
// initialisation.
Cache& TheCache() {
  static Cache c;
  return c;
}

// Parses text and logs every problem found. It runs with the cache mutex held, so nothing it calls
// may come back into Load, FromText or ClearCache: std::mutex is not recursive.
std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& label) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything reads `j`.
  const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    Log::Write("anim: " + label + ": not valid JSON");
    return nullptr;
  }
  std::vector<std::string> errors;
  auto c = AnimatorController::FromJson(j, label, errors);
  // Logged even when `c` is null, since that is when the list explains why.
  for (const std::string& e : errors) Log::Write("anim: " + e);
  return c;
}

}  // namespace

// The lock is held through the file read and parse, so two threads asking for the same name cause
// one read and get the same object.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  if (const auto file = Resources::FindFile("anim", name, {".json"})) {
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    c = Parse(ss.str(), name);
  } else {
    Log::Write("anim: no controller \"" + name + "\"");
  }
  // Null is stored too: a missing or unusable file is logged once and not looked for again until
  // ClearCache.
  cache.byName[name] = c;
  return c;
}

// The key is the text alone. A second call with the same text and another label gets the first
// object, whose `name` is still the first label.
std::shared_ptr<const AnimatorController> AnimatorController::FromText(const std::string& text,
                                                                      const std::string& label) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.byText.find(text); it != cache.byText.end()) return it->second;
  auto c = Parse(text, label);
  cache.byText[text] = c;
  return c;
}

// Drops only the cache's own references; controllers still held elsewhere live on through their
// shared_ptr. The next Load reads the file again, including names that failed before.
void AnimatorController::ClearCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.byName.clear();
  cache.byText.clear();
}

}  // namespace casita
