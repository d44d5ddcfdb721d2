// The cooking colour step.
#include "household/CookingColour.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace casita {

namespace {
// Darkens a sprite a little per frame, treating red, green and blue as one vector that SmoothDamp
// moves toward grey. The caller has to hand in the same velocity every frame, since it carries the
// motion from step to step.
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  const float w = 2.0f / smoothTime;
  const float x = w * dt;
  // Approximates exp(-x). With smoothTime 3 and dt 0.1, x is about 0.067 and k about 0.936.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 d = current - target;
  const Vec3 t = (velocity + d * w) * dt;
  velocity = (velocity - t * w) * k;
  Vec3 result = target + (d + t) * k;
  // Never pass the target: a step that would overshoot lands on it and stops.
  if (Dot(target - current, result - target) > 0) {
    result = target;
    velocity = Vec3{};
  }
  return result;
}

Color CookColourStep(Color current, Vec3& velocity, float dt) {
  const Vec3 grey{kCookedGrey, kCookedGrey, kCookedGrey};
  const Vec3 c = SmoothDamp({current.r, current.g, current.b}, grey, velocity, kCookSmoothTimeSeconds, dt);
  return {c.x, c.y, c.z, 1.0f};
}

void ApplyCookingStep(SpriteRenderer* sr, Vec3& velocity) {
  if (!sr) return;
  sr->color = CookColourStep(sr->color, velocity, Time::deltaTime);
}

}  // namespace casita
