// What the pouring vessels (the jar, the watering can) and the seed bag share: the straight-line
// move toward a target, the tilt toward the pouring angle, the level marker, the stream's
// particles and the current room's named zones (the flower pots, the taps).
#pragma once

#include "platform/scene/Math.h"

namespace casita {

class ParticleSystem;
class Transform;

inline constexpr float kJarTiltDegreesPerSecond = 130;   // the jar and the can
inline constexpr float kSeedTiltDegreesPerSecond = 90;   // the seed bag

// `current` moved toward `target` by at most `maxDelta` along the straight line, landing exactly
// on `target` when it is within reach.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

// One tilt step: the object's angles (each 0..360) moved toward `target` by at most
// degreesPerSecond x dt, and applied. Answers the angles set, so that the caller can tell an
// arrival without reading them back through the transform.
Vec3 TiltStep(Transform& t, Vec3 target, float degreesPerSecond, float dt);

// The level marker shows `fill` (1 = full) as its vertical scale.
void ShowLevel(Transform* marker, float fill);

// Shows the stream and starts it; stops it (live particles finish their lives).
void PlayStream(ParticleSystem* ps);
void StopStream(ParticleSystem* ps);
// Hides the stream's object, as every vessel, tap and bag does when it is enabled.
void HideStream(ParticleSystem* ps);

// The zone at `index` of the current room's named zones; null when there is no current room or
// no such zone. `warned` keeps the log line to one per caller.
Transform* CurrentRoomZone(int index, bool& warned, const char* who);

}  // namespace casita
