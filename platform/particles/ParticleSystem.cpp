// Particle systems: control, emission (over time, over distance, bursts), ageing and the
// per-particle colour and size over lifetime.
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace casita {

// Simulates the particles of an emitter. Each LateUpdate ages what is alive, then, while emitting,
// turns the time and distance covered since the last frame into a list of frame fractions, adds
// 1.0 for each burst particle and hands the list to Spawn, which places the newcomers. PlaySelf
// resets the clock, the carries and the last position that the next Emit reads. Colour, size and
// world position are worked out from a particle's age when asked for and are not stored.
CASITA_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Sums of float frame times fall a hair short of whole particles (60 × 1/60 s × 10 per second
// is 9.9999...); owed amounts this close to the next whole particle count as reached.
constexpr double kCarryEpsilon = 1e-4;
// Shortest emission cycle of a looping system, seconds: a zero duration would loop forever.
constexpr double kMinCycleSeconds = 1e-3;
// After a stall, a looping system fires the bursts of at most this many cycles in one frame.
constexpr long long kMaxCyclesPerFrame = 16;

// Equal ends return without a draw, so a fixed range leaves the seeded random sequence where it
// was; reversed ends are put in order.
float RandomIn(Vec2 range) { return range.x == range.y ? range.x : Random::Range(std::min(range.x, range.y), std::max(range.x, range.y)); }

// Adds `added` to an owed amount and lists the fractions of the frame (0..1) at which it crossed
// whole particles; the remainder stays owed.
void DueFractions(double& carry, double added, std::vector<float>& out) {
  // With 0.7 owed and 1.5 added, the total 2.2 crosses 1 at (1 - 0.7) / 1.5 = 0.2 of the frame and
  // 2 at 0.87; 0.2 stays owed.
  const double before = carry;
  carry += added;
  // The cap bounds the list and keeps the cast to int in range; what lies above it stays in the
  // carry.
  const double whole = std::min(std::floor(carry + kCarryEpsilon), 1e6);
  for (int j = 1; j <= static_cast<int>(whole); ++j)
    out.push_back(added > 0 ? static_cast<float>(std::clamp((j - before) / added, 0.0, 1.0)) : 1.0f);
  // The epsilon can count 9.99999 as 10, which would leave a slightly negative debt.
  carry = std::max(0.0, carry - whole);
}

}  // namespace

// ==== registry and lifecycle ==================================================================

void ParticleSystem::EngineAttach(World& w) { w.Register(this); }
void ParticleSystem::EngineDetach(World& w) { w.Unregister(this); }

void ParticleSystem::OnEnable() {
  lastPosition_ = transform().position();
  if (!playOnAwake) return;
  particles_.clear();
  // PlaySelf returns at once while emitting_ is set, so it is lowered first to get a fresh clock
  // and carries.
  emitting_ = false;
  PlaySelf();
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  particles_.clear();
}

// ==== control =================================================================================

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  // Walks all descendants with an explicit stack. On this object only this component is handled;
  // on a descendant every ParticleSystem is.
  std::vector<Transform*> pending(transform().children().begin(), transform().children().end());
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    for (ParticleSystem* ps : t->gameObject().GetComponents<ParticleSystem>()) f(*ps);
    pending.insert(pending.end(), t->children().begin(), t->children().end());
  }
}

// Playing a system that already emits changes nothing. After a Stop it starts again from time 0
// rather than resuming, and particles still alive are kept.
void ParticleSystem::PlaySelf() {
  if (emitting_) return;
  emitting_ = true;
  firstFrame_ = true;
  time_ = 0;
  timeCarry_ = 0;
  distanceCarry_ = 0;
  lastPosition_ = transform().position();
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

float ParticleSystem::time() const {
  // A one-shot system holds at its duration, while a looping one wraps: 12 s into cycles of 5 s
  // reads 2.
  if (!looping) return static_cast<float>(std::min<double>(time_, std::max(0.0f, duration)));
  return static_cast<float>(std::fmod(time_, std::max<double>(duration, kMinCycleSeconds)));
}

void ParticleSystem::SetColorOverLifetime(Color constant) { colorOverLifetime = {{0, constant}, {1, constant}}; }

// ==== the frame ===============================================================================

void ParticleSystem::LateUpdate() {
  const float dt = Time::deltaTime;
  // Ageing comes before emission because Spawn already advances new particles by their share of
  // this frame; the other order would move them twice.
  Age(dt);
  if (emitting_) Emit(dt);
  lastPosition_ = transform().position();
}

void ParticleSystem::Age(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  Vec3 fall{0, -gravity, 0};
  // Local particles pass through the emitter's matrix when drawn, so the world fall is taken back
  // through its inverse: at scale 2, gravity 10 becomes 5 local units.
  if (simulationSpace == ParticleSimulationSpace::Local && gravity != 0)
    fall = transform().LocalToWorld().Inverse().Vector(fall);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so a particle at rest under gravity 10 already drops 0.1
    // in a 0.1 s frame.
    p.velocity += fall * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

int ParticleSystem::BurstCount(double from, double to) const {
  int count = 0;
  // Leaving out `from` keeps a burst that fell exactly on the last frame's end from firing twice;
  // the first frame has no predecessor, so it takes its start in.
  auto due = [&](double at) { return (at > from || (firstFrame_ && at >= from)) && at <= to; };
  if (!looping) {
    for (const ParticleBurst& b : bursts)
      if (due(b.time)) count += std::max(0, b.count);
    return count;
  }
  const double cycle = std::max<double>(duration, kMinCycleSeconds);
  // A frame can straddle cycles: with a cycle of 5, from 4.9 to 5.1 covers cycles 0 and 1, and a
  // burst at time 0 is due at 5.0.
  long long first = static_cast<long long>(std::floor(from / cycle));
  const long long last = static_cast<long long>(std::floor(to / cycle));
  first = std::max(first, last - kMaxCyclesPerFrame);
  for (long long k = first; k <= last; ++k)
    for (const ParticleBurst& b : bursts)
      if (b.time <= cycle && due(static_cast<double>(k) * cycle + b.time)) count += std::max(0, b.count);
  return count;
}

void ParticleSystem::Emit(float dt) {
  const double from = time_;
  double to = time_ + std::max(0.0f, dt);
  bool finished = false;
  // The last frame is cut at the duration, so nothing is owed for time past it. The max keeps the
  // clock from running backwards if duration was lowered below the time already reached.
  if (!looping && to >= duration) {
    to = std::max<double>(from, duration);
    finished = true;
  }
  time_ = to;
  const Vec3 now = transform().position();
  // Distance counts from where the emitter is in its first frame: a copy placed just after it
  // was made (a paint trail) must not draw a line from where its template stood.
  if (firstFrame_) lastPosition_ = now;
  // Each particle is placed where the emitter was when it became due, so that a moving emitter
  // leaves an even line rather than a clump a frame.
  due_.clear();
  // Time and distance keep separate carries. At 10 per second a 0.05 s frame owes half a particle,
  // so every second frame makes one.
  if (rateOverTime > 0) DueFractions(timeCarry_, static_cast<double>(rateOverTime) * (to - from), due_);
  if (rateOverDistance > 0)
    DueFractions(distanceCarry_, static_cast<double>(rateOverDistance) * Vec3::Distance(lastPosition_, now), due_);
  // Spawn takes from the front when room is short, so the order decides who is dropped: the latest
  // first, beginning with the burst particles at 1.0.
  std::sort(due_.begin(), due_.end());
  due_.insert(due_.end(), static_cast<std::size_t>(BurstCount(from, to)), 1.0f);
  Spawn(due_, lastPosition_, now, dt);
  // Lowered only after BurstCount has read it, or a burst at time 0 would be missed.
  firstFrame_ = false;
  if (finished) emitting_ = false;
}

void ParticleSystem::Spawn(const std::vector<float>& fractions, Vec3 fromWorld, Vec3 toWorld, float dt) {
  // Particles beyond the free room are lost, not postponed, since the carries have already been
  // reduced. A negative maxParticles counts as 0.
  const int count = std::min(static_cast<int>(fractions.size()), std::max(0, maxParticles) - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const Affine& m = transform().LocalToWorld();
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const float scale = std::abs(transform().lossyScale().x);
  const float half = std::clamp(shapeAngle, 0.0f, 180.0f);
  // A zero direction means straight up; atan2(0, 0) would point right.
  const float base = shapeDirection.x == 0 && shapeDirection.y == 0
                         ? std::numbers::pi_v<float> / 2
                         : std::atan2(shapeDirection.y, shapeDirection.x);
  particles_.reserve(particles_.size() + count);
  for (int i = 0; i < count; ++i) {
    const float f = fractions[i];  // when in the frame it was due
    Particle p;
    p.lifetime = RandomIn(startLifetime);
    const float speed = RandomIn(startSpeed);
    p.size = RandomIn(startSize);
    p.color = startColor;
    Vec3 offset;
    if (shape == ParticleShape::Circle) {
      // Area grows with the square of the radius, so the root spreads particles evenly instead of
      // crowding the centre: a draw of 0.25 lands at half the radius.
      const float r = shapeRadius * std::sqrt(Random::value());
      const float a = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
      offset = {r * std::cos(a), r * std::sin(a), 0};
    }
    const float angle = base + (half > 0 ? Random::Range(-half, half) : 0.0f) * std::numbers::pi_v<float> / 180;
    const Vec3 dir{std::cos(angle), std::sin(angle), 0};
    // Skipped only after the random draws, so the number of draws does not depend on the lifetime
    // drawn.
    if (p.lifetime <= 0) continue;
    if (world) {
      const Vec3 origin = fromWorld + (toWorld - fromWorld) * f;
      // The emitter's rotation and scale apply to the offset, but its present position is taken
      // out because origin already supplies the one at fraction f.
      p.position = origin + (m.Point(offset) - m.Translation());
      Vec3 d = m.Vector(dir);
      const float len = d.Length();
      // Dividing by the length keeps the emitter's scale out of the speed; a direction flattened
      // to nothing gives a particle at rest.
      p.velocity = len > 0 ? d * (speed / len) : Vec3{};
      p.size *= scale;
    } else {
      p.position = offset;
      p.velocity = dir * speed;
    }
    // Emitted part-way through the frame: it has already lived the rest of it.
    const float early = (1 - f) * std::max(0.0f, dt);
    // Due at 0.25 of a 0.02 s frame, a particle starts 0.015 s old and moved by as much; gravity
    // first acts in the next Age.
    p.age = early;
    p.position += p.velocity * early;
    if (p.age < p.lifetime) particles_.push_back(p);
  }
}

// ==== reading =================================================================================

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const ParticleColorKey* below = nullptr;
  const ParticleColorKey* above = nullptr;
  // One pass finds the neighbours of t without sorting. Of two keys at the same time, the first
  // listed ends the stretch before it and the second begins the stretch after, which gives a hard
  // step.
  for (const ParticleColorKey& k : colorOverLifetime) {
    if (k.time <= t && (!below || k.time >= below->time)) below = &k;
    if (k.time >= t && (!above || k.time < above->time)) above = &k;
  }
  // Outside the keys the nearest one holds. Between alpha 1 at 0 and alpha 0 at 1, t = 0.25 gives
  // 0.75.
  Color g;
  if (!below) g = above->color;
  else if (!above || above->time <= below->time) g = below->color;
  else g = Color::Lerp(below->color, above->color, (t - below->time) / (above->time - below->time));
  return p.color * g;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  // Size 0.2 with multipliers [1, 0.2] is 0.12 at half life.
  return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

// ==== reflection ==============================================================================

void ParticleSystem::Reflect(Reflector& r) {
  // These names are the keys in scene files, so renaming one breaks the data that uses it.
  r.Field("playOnAwake", playOnAwake);
  r.Field("looping", looping);
  r.Field("duration", duration);
  r.Field("startLifetime", startLifetime);
  r.Field("startSpeed", startSpeed);
  r.Field("startSize", startSize);
  r.Field("startColor", startColor);
  r.Field("gravity", gravity);
  r.Field("simulationSpace", simulationSpace);
  r.Field("maxParticles", maxParticles);
  r.Field("rateOverTime", rateOverTime);
  r.Field("rateOverDistance", rateOverDistance);
  r.Field("bursts", bursts);
  r.Field("shape", shape);
  r.Field("shapeRadius", shapeRadius);
  r.Field("shapeDirection", shapeDirection);
  r.Field("shapeAngle", shapeAngle);
  r.Field("colorOverLifetime", colorOverLifetime);
  r.Field("sizeOverLifetime", sizeOverLifetime);
  r.Field("sprite", sprite);
  r.Field("sortingLayerName", sortingLayerName);
  r.Field("sortingOrder", sortingOrder);
  r.Field("additive", additive);
  r.Field("screenOverlay", screenOverlay);
  // A copy therefore starts with no particles and not emitting, until OnEnable or Play starts it.
  r.RunTimeState(particles_, emitting_, firstFrame_, time_, timeCarry_, distanceCarry_, lastPosition_, due_);
  // The forms without an argument are bound because a method pointer loses its default: Play(bool)
  // called with no argument would receive false and leave out the children.
  r.Method("Play", &ParticleSystem::PlayWithChildren);
  r.Method("Stop", &ParticleSystem::StopWithChildren);
  r.Method("Clear", &ParticleSystem::ClearWithChildren);
}

}  // namespace casita
