// How cooking looks: a food on the heat darkens toward mid grey by a critically damped smoothing
// step, one step per frame, the velocity kept by whatever cooks it. The colour lives in memory
// only; nothing of it is saved. Also the snap test that every kitchen target shares.
#pragma once

#include "platform/scene/Math.h"

namespace casita {

class GameObject;
class SpriteRenderer;
class Transform;

inline constexpr float kCookedGrey = 0.5f;             // each of red, green and blue
inline constexpr float kCookSmoothTimeSeconds = 3.0f;  // smoothing time of the darkening
inline constexpr float kSnapReach = 0.25f;             // world units from a snap point (x and y)

// One smoothing step of `current` toward `target` over `dt` seconds with smoothing time
// `smoothTime`, no speed limit; `velocity` is read and updated.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

// The colour after one cooking step: red, green and blue smoothed toward kCookedGrey, alpha 1.
Color CookColourStep(Color current, Vec3& velocity, float dt);
// Applies one cooking step of this frame (Time::deltaTime) to `sr`; nothing without a renderer.
void ApplyCookingStep(SpriteRenderer* sr, Vec3& velocity);

// The shared acceptance of a target with a snap point: `position` within kSnapReach of `snap`
// (x and y), or inside the first 2D collider of `target`.
bool SnapAccepts(const Transform* snap, const GameObject& target, Vec3 position);

}  // namespace casita
