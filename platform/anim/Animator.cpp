// Animator: parameters, transitions, the playhead, writing poses and calling event hooks.
// The order of one frame is written once, at the top of Animator.h.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(Animator);

namespace {
// A looping clip far shorter than a frame would call its events thousands of times in one
// frame after a stall; past this many loops in one frame the older passes are skipped.
constexpr long long kMaxLoopsPerFrame = 64;
// currentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}  // namespace

// ==== controller and parameters ===============================================================

void Animator::Warn(const std::string& problem) const {
  // Each distinct line is logged once per animator; without that, a curve with no target could log
  // again and again while it plays.
  const std::string line = "anim: " + world().PathOf(gameObject()) + ": " + problem;
  if (warned_.insert(line).second) Log::Write(line);
}

// Runs ahead of nearly every use. Changing controller or controllerJson makes the next call load
// again and start over at the default state. The names are recorded before loading, so a failed
// load is not retried each frame.
bool Animator::EnsureController() {
  if (loaded_ && loadedName_ == controller && loadedJson_ == controllerJson) return ctrl_ != nullptr;
  loaded_ = true;
  loadedName_ = controller;
  loadedJson_ = controllerJson;
  // Inline JSON takes precedence over the resource name.
  if (!controllerJson.empty()) ctrl_ = AnimatorController::FromText(controllerJson, world().PathOf(gameObject()));
  else if (!controller.empty()) ctrl_ = AnimatorController::Load(controller);
  else ctrl_ = nullptr;
  if (!ctrl_) Warn("no usable controller; the animator does nothing");
  // Also runs after a failed load, so that no state or parameter of the previous controller
  // remains.
  ResetToDefault();
  return ctrl_ != nullptr;
}

// Lets the const getters work before Awake has run. After a change of the controller fields, a
// mere read therefore reloads and resets the animator.
bool Animator::EnsureControllerForRead() const {
  // Loading on first use changes nothing that the animator has shown yet.
  return const_cast<Animator*>(this)->EnsureController();
}

const AnimatorController* Animator::runtimeController() const {
  return EnsureControllerForRead() ? ctrl_.get() : nullptr;
}

// Index of the parameter, or -1, which callers must test before indexing params_. A missing
// controller adds no warning here, because EnsureController has already given one.
int Animator::Param(std::string_view name, const char* use) const {
  if (!EnsureControllerForRead()) return -1;
  const int i = ctrl_->FindParameter(name);
  if (i < 0) Warn(std::string(use) + ": no parameter \"" + std::string(name) + "\"");
  return i;
}

// All kinds of parameter are stored as floats in params_, at the same index as in
// ctrl_->parameters. The type must match exactly: SetFloat on an Int parameter warns and changes
// nothing.
void Animator::SetParam(std::string_view name, ParameterType type, float value) {
  const int i = Param(name, "set");
  if (i < 0) return;
  if (ctrl_->parameters[i].type != type) {
    Warn("set: \"" + std::string(name) + "\" is a parameter of another type");
    return;
  }
  params_[i] = value;
}

void Animator::SetBool(std::string_view name, bool value) { SetParam(name, ParameterType::Bool, value ? 1.0f : 0.0f); }
// A trigger stays at 1 until a transition that tests it fires, ResetTrigger clears it, or the
// animator resets.
void Animator::SetTrigger(const std::string& name) { SetParam(name, ParameterType::Trigger, 1); }
void Animator::ResetTrigger(const std::string& name) { SetParam(name, ParameterType::Trigger, 0); }
void Animator::SetFloat(std::string_view name, float value) { SetParam(name, ParameterType::Float, value); }
// Ints share the float storage, which holds every whole number exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  SetParam(name, ParameterType::Int, static_cast<float>(value));
}

// The getters do not check the type: any non-zero value reads as true here, and GetInteger cuts
// 2.9 down to 2.
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, "get");
  return i >= 0 && params_[i] != 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, "get");
  return i >= 0 ? params_[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, "get");
  return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
// Skips Param so that asking about an unknown name logs no warning.
bool Animator::HasParameter(std::string_view name) const {
  return EnsureControllerForRead() && ctrl_->FindParameter(name) >= 0;
}

// ==== states ==================================================================================

void Animator::ResetToDefault() {
  // Refilled below in controller order, which keeps the indices from FindParameter valid.
  params_.clear();
  state_ = -1;
  // Raised even when there is no controller, so that a pose or event loop in progress notices the
  // reset.
  ++serial_;
  if (!ctrl_) return;
  for (const AnimatorParameter& p : ctrl_->parameters) params_.push_back(p.defaultValue);
  EnterState(ctrl_->defaultState, 0);
}

// Starts a state without writing its pose; that waits for the next ApplyPose. The index must be
// valid.
void Animator::EnterState(int state, float normalizedTime) {
  state_ = state;
  // state_ has to be set first because Duration reads it. In a 2 second clip, 0.5 puts the
  // playhead at 1 second; negative starts become 0.
  time_ = std::max(0.0f, normalizedTime) * Duration();
  // Tells the next Update to include events that lie exactly at the start time.
  fresh_ = true;
  ++serial_;
  const AnimatorState& s = ctrl_->states[state_];
  // One blank binding per curve, so targets are looked up anew each time a state is entered.
  bindings_.assign(s.clip ? s.clip->curves.size() : 0, Binding{});
}

// Playing the current state again restarts it. An unknown state name leaves the present one
// running.
void Animator::Play(const std::string& state, float normalizedTime) {
  if (!EnsureController()) return;
  const int i = ctrl_->FindState(state);
  if (i < 0) {
    Warn("Play: no state \"" + state + "\"");
    return;
  }
  EnterState(i, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  if (!EnsureControllerForRead() || state_ < 0) return kNoState;
  return ctrl_->states[state_].name;
}

double Animator::Duration() const {
  if (!ctrl_ || state_ < 0) return 0;
  const AnimatorState& s = ctrl_->states[state_];
  return s.clip ? s.clip->duration : 0;
}

// The playhead is not wrapped or clamped, so the result goes past 1: 5 seconds into a 2 second
// clip gives 2.5. A zero-length state reads 0 until its first Update and 1 after it.
float Animator::normalizedTime() const {
  if (!EnsureControllerForRead() || state_ < 0) return 0;
  const double d = Duration();
  if (d <= 0) return fresh_ ? 0.0f : 1.0f;
  return static_cast<float>(time_ / d);
}

// Callers take serial_ before running code that may call back into the animator, and compare here
// afterwards. A false answer means a state was entered, the animator was reset or switched off, or
// it is being destroyed.
bool Animator::StillPlaying(unsigned serial) const {
  return serial == serial_ && isActiveAndEnabled() && !IsPendingDestroy();
}

// ==== transitions =============================================================================

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, so a transition without conditions passes.
  for (const TransitionCondition& c : t.conditions) {
    const float v = params_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::IsTrue:
      case ConditionMode::Trigger: ok = v != 0; break;
      case ConditionMode::IsFalse: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Fire(const AnimatorTransition& t) {
  // Clears only the triggers this transition tested; others stay set for later transitions.
  for (const TransitionCondition& c : t.conditions)
    if (c.mode == ConditionMode::Trigger) params_[c.parameter] = 0;
  EnterState(t.to, 0);
}

// Considers either the transitions with an exit time or those without, as exitTimePass says, and
// fires at most one. previousTime is the playhead before this frame's step and matters only for
// exit times.
bool Animator::TryTransition(bool exitTimePass, double previousTime) {
  const double d = Duration();
  const AnimatorState& s = ctrl_->states[state_];
  auto exitReached = [&](const AnimatorTransition& t) {
    if (d <= 0) return true;  // an empty or zero-length state ends as soon as it has played
    const double now = time_ / d, before = previousTime / d;
    if (s.loop && t.exitTime < 1) {
      // True only in the frame that crosses the exit point, once per loop. With exit time 0.75,
      // going from 0.7 to 0.8 gives pass 0 and 0.75 > 0.7, so it holds; from 0.8 to 0.9 it does
      // not; from 1.7 to 1.8 pass is 1 and 1.75 > 1.7 holds again.
      const double pass = std::floor(now - t.exitTime);  // the latest loop whose exit point is behind us
      return pass >= 0 && t.exitTime + pass > before;
    }
    // Stays true once reached, so a condition that becomes true later can still fire the
    // transition.
    return now >= t.exitTime;
  };
  // The first pass tries any-state transitions, the second those of the current state. Within a
  // pass, controller order is the priority.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : ctrl_->transitions) {
      const bool any = t.from == AnimatorTransition::kAnyState;
      if (any != (pass == 0)) continue;
      // Without this, an any-state transition on a bool that stays set would restart its own
      // target every frame.
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!any && t.from != state_) continue;
      if (t.hasExitTime != exitTimePass) continue;
      if (exitTimePass && !exitReached(t)) continue;
      if (!ConditionsHold(t)) continue;
      Fire(t);
      // Must leave at once: Fire has changed the state, so s and d describe the old one.
      return true;
    }
  }
  return false;
}

// ==== the frame ===============================================================================

void Animator::Awake() { EnsureController(); }

// Does not clear fresh_, so events at time 0 still fire in the first Update.
void Animator::OnEnable() {
  // Shown at the start of its default state from the first drawn frame on.
  if (EnsureController()) ApplyPose();
}

// Parameters are reset along with the state, so values set before disabling are gone when the
// object is enabled again.
void Animator::OnDisable() {
  if (ctrl_) ResetToDefault();
}

void Animator::Update() {
  if (!EnsureController()) return;
  // Condition transitions come before the time step, so a new state already gets this frame's time
  // and pose. The state is looked up only after this call.
  TryTransition(false, time_);
  const AnimatorState& s = ctrl_->states[state_];
  // The frame time is scaled by both speeds: 0.02 seconds at state speed 1.5 and animator speed 2
  // moves the playhead by 0.06.
  const double dt = (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * double(s.speed) * speed;
  const double previous = time_;
  const bool firstFrame = fresh_;
  time_ += std::max(0.0, dt);  // negative speeds hold the playhead
  fresh_ = false;
  // Taken after TryTransition, which may itself have raised the serial.
  const unsigned serial = serial_;
  ApplyPose();
  if (!StillPlaying(serial)) return;
  // Events follow the pose, so the called methods see the objects already moved. False means a
  // method changed or stopped the animator, and the exit check must not act on the new state.
  if (!FireEvents(previous, time_, firstFrame)) return;
  // The new state shows its first pose in this same frame; its events wait for the next Update.
  // Time left over beyond the exit point is not carried over.
  if (TryTransition(true, previous)) ApplyPose();
}

// Fires events later than from and up to and including to, so one on a frame boundary fires once
// and not in both frames. inclusive adds those exactly at from. Returns false when a called method
// ended this state's play.
bool Animator::FireEvents(double from, double to, bool inclusive) {
  const AnimatorState& s = ctrl_->states[state_];
  if (!s.clip || s.clip->events.empty()) return true;
  const double d = s.clip->duration;
  long long first = 0, last = 0;
  // Works out which loops the step touches. For a 2 second clip going from 1.5 to 4.5 these are
  // loops 0 to 2; an event at 1 falls at 1, 3 and 5, and only 3 is fired. Non-looping clips use
  // loop 0 alone.
  if (s.loop && d > 0) {
    first = static_cast<long long>(std::floor(from / d));
    last = static_cast<long long>(std::floor(to / d));
    if (last - first > kMaxLoopsPerFrame) {
      Warn("a looping clip passed " + std::to_string(last - first) + " loops in one frame; older events skipped");
      first = last - kMaxLoopsPerFrame;
    }
  }
  const unsigned serial = serial_;
  for (long long loop = first; loop <= last; ++loop) {
    for (const AnimationEvent& e : s.clip->events) {
      const double at = static_cast<double>(loop) * d + e.time;
      if (at > to) break;  // events are in time order
      if (at < from || (at == from && !inclusive)) continue;
      if (SendMessage(gameObject(), e.function, e.arg) == 0)
        Warn("no method \"" + e.function + "\" for the event of clip " + s.clip->name);
      // The method may have called Play or disabled or destroyed the object; s may then no longer
      // be the current state, so the remaining events are dropped.
      if (!StillPlaying(serial)) return false;
    }
  }
  return true;
}

// ==== poses ===================================================================================

namespace {

Component* FindComponentByType(GameObject& go, const std::string& type) {
  // Takes the first component whose type name matches exactly, passing over those about to be
  // destroyed so that no binding is made to them.
  for (const auto& c : go.components())
    if (!c->IsPendingDestroy() && type == c->TypeName()) return c.get();
  return nullptr;
}

// Whether a reflected field can take what the curve writes.
bool FieldFits(const AnimationCurve& c, const FieldOps* ops) {
  // The address of a type's FieldOps serves as its identity. The casts in WriteField depend on
  // this check having passed.
  switch (c.property) {
    case CurveProperty::Color:
    case CurveProperty::Alpha: return ops == &OpsFor<Color>();
    case CurveProperty::Sprite: return ops == &OpsFor<std::shared_ptr<Sprite>>();
    default: break;
  }
  switch (c.width) {
    case 1: return ops == &OpsFor<float>() || ops == &OpsFor<double>() || ops == &OpsFor<int>() || ops == &OpsFor<bool>();
    case 2: return ops == &OpsFor<Vec2>();
    case 3: return ops == &OpsFor<Vec3>();
    case 4: return ops == &OpsFor<Color>();
    default: return false;
  }
}

// Turns the evaluated numbers into the field's own type. Sprites are taken by key index instead,
// ints are rounded (2.6 becomes 3), and bools switch at 0.5.
void WriteField(const AnimationCurve& c, const FieldOps* ops, void* field, const float* v, float t) {
  if (c.property == CurveProperty::Sprite) {
    *static_cast<std::shared_ptr<Sprite>*>(field) = c.sprites[c.KeyAt(t)];
  } else if (c.property == CurveProperty::Alpha) {
    // Has to come before the general colour case: an alpha curve has only v[0], and red, green and
    // blue must keep their values.
    static_cast<Color*>(field)->a = v[0];
  } else if (ops == &OpsFor<Color>()) {
    *static_cast<Color*>(field) = Color{v[0], v[1], v[2], v[3]};
  } else if (ops == &OpsFor<float>()) {
    *static_cast<float*>(field) = v[0];
  } else if (ops == &OpsFor<double>()) {
    *static_cast<double*>(field) = v[0];
  } else if (ops == &OpsFor<int>()) {
    *static_cast<int*>(field) = static_cast<int>(std::lround(v[0]));
  } else if (ops == &OpsFor<bool>()) {
    *static_cast<bool*>(field) = v[0] >= 0.5f;
  } else if (ops == &OpsFor<Vec2>()) {
    *static_cast<Vec2*>(field) = Vec2{v[0], v[1]};
  } else if (ops == &OpsFor<Vec3>()) {
    *static_cast<Vec3*>(field) = Vec3{v[0], v[1], v[2]};
  }
}

}  // namespace

// Finds a curve's target once per state entry and stores the outcome, failure included, so later
// frames neither search nor warn again.
bool Animator::Bind(const AnimationCurve& c, Binding& b) {
  // Transform and active curves have no ops and need only the object; the others need their
  // component too.
  if (b.tried) return b.object && (!b.ops || b.component);
  b.tried = true;
  Transform* target = c.path.empty() ? &transform() : transform().Find(c.path);
  if (!target) {
    Warn("no object \"" + c.path + "\" for a curve of " + ctrl_->states[state_].name);
    return false;
  }
  b.object = target->gameObject();
  // An empty field name means the curve drives the object itself, so no component is looked up.
  if (c.field.empty()) return true;
  Component* comp = FindComponentByType(target->gameObject(), c.component);
  const FieldInfo* found = nullptr;
  Reflector r;
  if (comp) {
    comp->Reflect(r);
    found = r.FindField(c.field);
  }
  if (!found || !FieldFits(c, found->ops)) {
    Warn("no field \"" + c.field + "\" of the right kind on " + c.component + " of \"" + c.path + "\"");
    // Clearing the object makes the test at the top fail on later calls.
    b.object = nullptr;
    return false;
  }
  b.component = comp;
  b.field = found->ptr;
  b.ops = found->ops;
  return true;
}

void Animator::ApplyCurve(const AnimationCurve& c, Binding& b, float t) {
  float v[4] = {0, 0, 0, 0};
  // Sprite curves have no numbers to evaluate; WriteField picks their key from t.
  if (c.property != CurveProperty::Sprite) c.Evaluate(t, v);
  GameObject& go = *b.object;
  Transform& tr = go.transform();
  switch (c.property) {
    case CurveProperty::Position:
    case CurveProperty::PositionX:
    case CurveProperty::PositionY:
    case CurveProperty::PositionZ: {
      // Starts from the present position so that undriven axes keep their value. This lets
      // separate curves for x and y work together.
      Vec3 p = tr.localPosition();
      if (c.property == CurveProperty::Position) {
        p.x = v[0];
        p.y = v[1];
        if (c.width == 3) p.z = v[2];
      } else {
        (c.property == CurveProperty::PositionX ? p.x : c.property == CurveProperty::PositionY ? p.y : p.z) = v[0];
      }
      if (!(p == tr.localPosition())) tr.SetLocalPosition(p);
      break;
    }
    case CurveProperty::Scale:
    case CurveProperty::ScaleX:
    case CurveProperty::ScaleY: {
      Vec3 s = tr.localScale();
      if (c.property == CurveProperty::Scale) {
        s.x = v[0];
        s.y = v[1];
        if (c.width == 3) s.z = v[2];
      } else {
        (c.property == CurveProperty::ScaleX ? s.x : s.y) = v[0];
      }
      if (!(s == tr.localScale())) tr.SetLocalScale(s);
      break;
    }
    case CurveProperty::Rotation: {
      Vec3 e = tr.localEulerAngles();
      // The curve value is normalised before the comparison because keys may run past a full turn.
      if (NormalizeDegrees(v[0]) != e.z) {
        e.z = v[0];
        tr.SetLocalEulerAngles(e);
      }
      break;
    }
    case CurveProperty::Active:
      // SetActive is called only on a change. It can switch off this animator's own object, which
      // is why ApplyPose checks after each curve.
      if (go.activeSelf() != (v[0] >= 0.5f)) go.SetActive(v[0] >= 0.5f);
      break;
    default:
      WriteField(c, b.ops, b.field, v, t);
      break;
  }
}

void Animator::ApplyPose() {
  if (!ctrl_ || state_ < 0) return;
  const AnimatorState& s = ctrl_->states[state_];
  if (!s.clip) return;
  const double d = s.clip->duration;
  // A looping playhead wraps and others stop at the end: at 5 seconds, a 2 second clip is read at
  // 1 when looping and at 2 when not. Zero-length clips are read at 0, which also avoids a
  // division by zero.
  const double local = d <= 0 ? 0 : s.loop ? std::fmod(time_, d) : std::min(time_, d);
  const float t = static_cast<float>(local);
  const unsigned serial = serial_;
  for (std::size_t i = 0; i < s.clip->curves.size() && i < bindings_.size(); ++i) {
    const AnimationCurve& c = s.clip->curves[i];
    // A curve without a target is skipped and the others still play.
    if (!Bind(c, bindings_[i])) continue;
    ApplyCurve(c, bindings_[i], t);
    // An "active" key may have switched off this very object (and reset the animator).
    if (serial != serial_ || !isActiveAndEnabled()) return;
  }
}

void Animator::Reflect(Reflector& r) {
  r.Field("controller", controller);
  r.Field("controllerJson", controllerJson);
  r.Field("speed", speed);
  r.Field("unscaledTime", unscaledTime);
  r.RunTimeState(ctrl_, loadedName_, loadedJson_, loaded_, params_, warned_, bindings_, state_, time_, fresh_, serial_);
  // The cast picks the overload that takes only a state name, as Play can also take a start time.
  r.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
  r.Method("SetTrigger", &Animator::SetTrigger);
  r.Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace casita
