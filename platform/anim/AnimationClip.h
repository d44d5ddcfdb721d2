// Animation clips: keyframed curves on objects of an animated tree and timed method calls.
// A clip is plain data shared by every Animator that plays it; evaluation writes the values
// into the scene through the bindings an Animator keeps (Animator.h has the file format).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/Reflect.h"

namespace casita {

// ---- types ----------------------------------------------------------------------------------

// What a curve drives. Transform and active state belong to the object; the rest are reflected
// fields of one component on it, named by type (SpriteRenderer unless the curve says otherwise).
enum class CurveProperty {
  Position,   // local position; width 2 (x, y) or 3 (x, y, z)
  PositionX,
  PositionY,
  PositionZ,
  Scale,      // local scale; width 2 or 3
  ScaleX,
  ScaleY,
  Rotation,   // local rotation about z, degrees
  Active,     // step
  Color,      // the component's "color" field, r g b a
  Alpha,      // alpha of the component's "color" field only
  Sprite,     // the component's "sprite" field, step
  Field,      // any other reflected float, int, bool, Vec2, Vec3 or Color field
};

struct AnimationCurve {
  std::string path;       // object path below the animated object; "" is the object itself
  CurveProperty property = CurveProperty::Position;
  std::string component;  // component type for colour, alpha, sprite and field curves
  std::string field;      // reflected field name for those curves
  int width = 1;          // numbers per key (1..4); 0 for sprite curves
  bool step = false;      // holds each key until the next (active, sprite, bool and int fields)
  std::vector<float> times;                       // ascending
  std::vector<float> values;                      // width numbers per key
  std::vector<std::shared_ptr<Sprite>> sprites;   // one per key, sprite curves only

  // Numbers at time t (clamped to the first and last key) into out[0..width).
  void Evaluate(float t, float* out) const;
  // Index of the key in force at time t (step curves).
  std::size_t KeyAt(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  MethodArg arg;
};

struct AnimationClip {
  std::string name;
  float duration = 0;  // seconds
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // ascending by time

  // Reads a clip; problems are appended to `errors` (prefixed with `label`) and the bad curve,
  // key or event is skipped. Never throws.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& label,
                                                 std::vector<std::string>& errors);
};

}  // namespace casita
