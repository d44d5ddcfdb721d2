// How cooking looks: a food on the heat darkens toward mid grey by a critically damped smoothing
// step, one step per frame, the velocity kept by whatever cooks it. The colour lives in memory
// only; nothing of it is saved.
#pragma once

#include "platform/scene/Math.h"

namespace casita {

class SpriteRenderer;

inline constexpr float kCookedGrey = 0.5f;             // each of red, green and blue
inline constexpr float kCookSmoothTimeSeconds = 3.0f;  // smoothing time of the darkening

// One smoothing step of `current` toward `target` over `dt` seconds with smoothing time
// `smoothTime`, no speed limit; `velocity` is read and updated.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

// The colour after one cooking step: red, green and blue smoothed toward kCookedGrey, alpha 1.
Color CookColourStep(Color current, Vec3& velocity, float dt);
// Applies one cooking step of this frame (Time::deltaTime) to `sr`; nothing without a renderer.
void ApplyCookingStep(SpriteRenderer* sr, Vec3& velocity);

}  // namespace casita
