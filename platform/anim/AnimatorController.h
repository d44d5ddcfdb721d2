// Animator controllers: the parameters, states and transitions of an animation state machine,
// read from JSON (the format is described at the top of Animator.h). A controller is shared,
// read-only data; each Animator keeps its own parameter values and current state.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace casita {

// ---- types ----------------------------------------------------------------------------------

enum class ParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { IsTrue, IsFalse, Trigger, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalised time of the source state
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: a state that animates nothing
  float speed = 1;
  bool loop = false;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view state) const;
  int FindParameter(std::string_view parameter) const;

  // Reads a controller; problems go to `errors` and the bad part is skipped. Null when nothing
  // usable is left (no states).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, const std::string& label,
                                                           std::vector<std::string>& errors);
  // From "<root>/anim/<name>.json" (cached by name) or from inline JSON text (cached by text).
  // Problems are logged with "anim: " once per file or text; null when unusable.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  static std::shared_ptr<const AnimatorController> FromText(const std::string& text, const std::string& label);
  static void ClearCache();
};

}  // namespace casita
