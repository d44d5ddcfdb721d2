// Animator: plays an animation state machine on its object. Parameters (bool, trigger, float,
// int) drive transitions between states; each state plays a clip whose curves move, scale,
// turn, colour, swap sprites of and (de)activate objects of the animated tree, and whose events
// call named methods of the object's behaviours (the hooks that fades, panels and rides use).
//
// ---- the controller file: <root>/anim/<name>.json (field `controller` = "<name>") ----------
// or the same JSON inline in the field `controllerJson`.
//
//   { "parameters": [ {"name": "open",  "type": "bool", "default": false},
//                     {"name": "close", "type": "trigger"},
//                     {"name": "level", "type": "int"}, {"name": "mix", "type": "float"} ],
//     "defaultState": "Hidden",                       // the first state when absent
//     "states": [ {"name": "Hidden", "clip": "hide", "speed": 1, "loop": false},
//                 {"name": "Shown",  "clip": { ...an inline clip... }},
//                 {"name": "Idle"} ],                  // no clip: animates nothing
//     "clips": { "hide": {
//         "duration": 0.5,                              // default: the last key or event time
//         "curves": [
//           {"path": "Panel", "property": "position", "keys": [[0, [0, -10]], [0.5, [0, 0]]]},
//           {"property": "alpha", "component": "Image", "keys": [[0, 0], {"time": 0.25, "value": 1}]},
//           {"path": "Icon", "property": "sprite", "keys": [[0, "Items/item3"], [0.2, null]]},
//           {"path": "Glow", "property": "active", "keys": [[0, false], [0.4, true]]} ],
//         "events": [ {"time": 0.25, "function": "ChangeLayer"},
//                     {"time": 0.5, "function": "Disable", "int": 2} ] } },   // or "float"/"string"/"bool"
//     "transitions": [
//       {"from": "Hidden", "to": "Shown", "conditions": [{"param": "open", "is": true}]},
//       {"from": "any", "to": "Closing", "conditions": [{"param": "close"}]},          // trigger
//       {"from": "Shown", "to": "Idle", "conditions": [{"param": "level", "greater": 2}]}, // less, equals, notEqual
//       {"from": "Closing", "to": "Hidden", "exitTime": 1.0} ] }
//
// Curve properties: "position", "scale" (keys of 2 or 3 numbers; a missing z is kept),
// "position.x|y|z", "scale.x|y", "rotation" (degrees about z) — local values of the object at
// `path` ("" or absent: the animated object itself, "A/B": a descendant); "active" (step);
// "color" ([r,g,b(,a)] or "#rrggbb(aa)"), "alpha", "sprite" (resource path or null, step) — the
// reflected field "color"/"sprite" of `component` (default "SpriteRenderer"; "Image", "Text"...
// work the same way); any other name is a reflected float, int, bool, Vec2, Vec3 or Color field
// of `component`. Numbers interpolate linearly between keys and hold before the first and
// after the last; bools, "active" and "sprite" hold each key until the next.
//
// ---- how it plays (each frame, in the Update step) ------------------------------------------
// 1. The first transition whose conditions hold and that has no exit time fires: any-state
//    transitions first, then those of the current state, in file order. An any-state transition
//    does not re-enter the state it leads to unless "canTransitionToSelf" is true. The triggers a
//    transition tests are consumed when it fires; a trigger nothing consumes stays set.
// 2. The playhead advances by dt × state speed × `speed`; the pose at the new time is written,
//    then every event whose time the playhead passed is called, once per pass, through
//    SendMessage on the animated object: times t with previous < t <= now (a frame that lands
//    exactly on t calls it then, and the next frame does not). A state's first frame includes
//    time 0. Looping states call their events once per loop.
// 3. Transitions with an exit time fire when the playhead has reached exitTime (normalised: 1
//    is the clip's end) and their conditions hold; in a looping state an exit time below 1 is
//    checked once per loop. The new state's pose at time 0 is written at once.
// Transitions are instant (no blending). Deactivating the object (or disabling the Animator)
// puts it back to its default state with the parameters at their defaults; it is posed at time
// 0 when enabled again and plays from the start. Bad content is logged ("anim: ...") and
// skipped: an unknown parameter, state, path or method never stops the rest.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace casita {

class Animator : public Behaviour {
  CASITA_COMPONENT(Animator)

 public:
  // ---- fields ----
  std::string controller;      // resource name under anim/
  std::string controllerJson;  // inline definition; used instead of `controller` when set
  float speed = 1;             // multiplies every state's speed
  bool unscaledTime = false;   // advance by real frame time (plays while the game is paused)

  // ---- parameters ----
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- states ----
  // Jumps to a state from the given normalised time; its events from that time on are called.
  void Play(const std::string& state) { Play(state, 0); }
  void Play(const std::string& state, float normalizedTime);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Playhead of the current state over its clip's length (grows past 1 in a state that has
  // ended or loops; 1 for a state without a clip once it has played a frame).
  float normalizedTime() const;
  const AnimatorController* runtimeController() const;

  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Where one curve of the current clip writes; found on the state's first frame.
  struct Binding {
    Ref<GameObject> object;
    Ref<Component> component;
    void* field = nullptr;
    const FieldOps* ops = nullptr;
    bool tried = false;  // looked up (successfully or not) since the state was entered
  };

  bool EnsureController();
  bool EnsureControllerForRead() const;
  int Param(std::string_view name, const char* use) const;
  void SetParam(std::string_view name, ParameterType type, float value);
  void ResetToDefault();
  void EnterState(int state, float normalizedTime);
  bool TryTransition(bool exitTimePass, double previousTime);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Fire(const AnimatorTransition& t);
  void ApplyPose();
  void ApplyCurve(const AnimationCurve& curve, Binding& b, float t);
  bool Bind(const AnimationCurve& curve, Binding& b);
  bool FireEvents(double from, double to, bool inclusive);
  double Duration() const;
  bool StillPlaying(unsigned serial) const;
  void Warn(const std::string& problem) const;

  std::shared_ptr<const AnimatorController> ctrl_;
  std::string loadedName_, loadedJson_;
  bool loaded_ = false;
  std::vector<float> params_;
  mutable std::set<std::string> warned_;  // lines already logged by this animator
  std::vector<Binding> bindings_;         // one per curve of the current clip
  int state_ = -1;
  double time_ = 0;        // seconds into the current state, unwrapped
  bool fresh_ = true;      // the state has not yet played a frame
  unsigned serial_ = 0;    // changes on every state entry and reset
};

}  // namespace casita
