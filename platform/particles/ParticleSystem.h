// Particle systems: an emitter that throws small sprites (a soft dot by default) over time, over
// the distance it moves and in bursts; each particle lives a while, moves, falls, changes colour
// and size over its life. Used for cooking steam, water streams, seeds, note sparks and the
// painting trails (a dense rateOverDistance in world space with shrinking size and alpha).
//
// Each frame, in the LateUpdate step (after behaviours have moved the emitter): live particles
// age by Time::deltaTime, fall by `gravity` and move; the dead go; then, while emitting, new ones
// are made: rateOverTime per second, rateOverDistance per world unit the emitter moved since the
// last frame (spread along its path, so a moving emitter leaves a continuous line), and each
// burst once per cycle of `duration` (once in all when not looping), at the emitter, in the
// frame its time falls in. Distance counts from where the emitter is in its first frame. A
// non-looping system stops emitting at the end of its duration; its particles finish their
// lives. In world space sizes are scaled by the emitter's world x scale; in local space the
// emitter's whole transform applies to positions and sizes.
//
// Lifetime: deactivating the object (or disabling the component) stops and clears it; enabling
// it again plays from the start when playOnAwake is set. Play/Stop/Clear also reach the
// particle systems of the children, as effects built from several systems expect.
// Randomness comes from casita::Random, so a seeded run repeats exactly. Drawing: ParticleDrawing.h.
//
// In a scene or template file (ranges are [min, max]; enums are numbers, as the types below say):
//   {"type": "ParticleSystem", "looping": false, "duration": 1, "startLifetime": [0.5, 0.8],
//    "startSpeed": [1, 2], "startSize": [0.1, 0.2], "startColor": "#ffffffcc", "gravity": 2,
//    "rateOverTime": 0, "rateOverDistance": 40, "bursts": [{"time": 0, "count": 8}],
//    "simulationSpace": 1, "shape": 1, "shapeRadius": 0.2, "shapeDirection": [0, 1], "shapeAngle": 30,
//    "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
//    "sizeOverLifetime": [1, 0.2], "sprite": "Fx/drop", "sortingLayerName": "Foreground", "sortingOrder": 3}
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"

namespace casita {

// ---- types ----------------------------------------------------------------------------------

enum class ParticleSimulationSpace {
  Local = 0,  // particles move with the emitter (positions kept in its local space)
  World = 1,  // particles stay where they were emitted when the emitter moves
};

enum class ParticleShape {
  Point = 0,   // every particle starts at the emitter
  Circle = 1,  // anywhere inside shapeRadius around it
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  void Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("count", count);
  }
};

struct ParticleColorKey {
  float time = 0;  // 0 (birth) .. 1 (death)
  Color color = Color::White();
  void Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("color", color);
  }
};

struct Particle {
  Vec3 position;  // world units in world space, the emitter's local units in local space
  Vec3 velocity;  // units per second, same space
  float age = 0;  // seconds
  float lifetime = 1;
  float size = 1;  // start size, world (or local) units across
  Color color = Color::White();  // start colour
};

// ---- the component --------------------------------------------------------------------------

class ParticleSystem : public Behaviour {
  CASITA_COMPONENT(ParticleSystem)

 public:
  // ---- main ----
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;             // seconds of one emission cycle
  Vec2 startLifetime{5, 5};       // seconds, random in [x, y]
  Vec2 startSpeed{5, 5};          // world units per second, random in [x, y]
  Vec2 startSize{1, 1};           // world units across, random in [x, y]
  Color startColor = Color::White();
  float gravity = 0;              // world units per second², pulls towards -y of the world
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  // ---- emission ----
  float rateOverTime = 10;        // particles per second
  float rateOverDistance = 0;     // particles per world unit the emitter moves
  std::vector<ParticleBurst> bursts;
  // ---- shape ----
  ParticleShape shape = ParticleShape::Point;
  float shapeRadius = 1;          // world units (Circle)
  Vec2 shapeDirection{0, 1};      // local direction of travel
  float shapeAngle = 25;          // half-angle of the cone around it, degrees (180: all round)
  // ---- over lifetime ----
  // Multiplies startColor; empty means white. Keys in any order, two or more make a gradient.
  std::vector<ParticleColorKey> colorOverLifetime;
  Vec2 sizeOverLifetime{1, 1};    // size multiplier at birth (x) and at death (y)
  // ---- drawing ----
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool additive = false;           // add light instead of covering
  // Drawn with the UI overlay, where the main camera sees the particles; inside a canvas it
  // sorts as an element of that canvas, elsewhere by its own sorting layer and order.
  bool screenOverlay = false;

  // ---- control ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);  // stops emitting; live particles finish their lives
  void Clear(bool withChildren = true);  // removes the live particles
  bool isEmitting() const { return emitting_; }
  // Emitting, or still showing particles that have not finished.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle of `duration`.
  float time() const;
  // One colour for the whole life (what a brush's colour does to a trail).
  void SetColorOverLifetime(Color constant);

  // ---- reading the particles (drawing, tests) ----
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  Vec3 WorldPositionOf(const Particle& p) const;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void EngineAttach(World& w) override;
  void EngineDetach(World& w) override;

 private:
  // The bindable forms (buttons, animation hooks) reach the children too.
  void PlayWithChildren() { Play(true); }
  void StopWithChildren() { Stop(true); }
  void ClearWithChildren() { Clear(true); }
  void PlaySelf();
  void Age(float dt);
  void Emit(float dt);
  int BurstCount(double from, double to) const;  // bursts due in (from, to]
  void Spawn(const std::vector<float>& fractions, Vec3 fromWorld, Vec3 toWorld, float dt);
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool firstFrame_ = false;  // the cycle's first frame includes time 0 for bursts
  double time_ = 0;          // seconds since Play, unwrapped
  double timeCarry_ = 0;     // fraction of a particle owed by rateOverTime
  double distanceCarry_ = 0;  // fraction of a particle owed by rateOverDistance
  Vec3 lastPosition_;        // the emitter's world position at the last frame
  std::vector<float> due_;   // this frame's new particles, as fractions of the frame
};

}  // namespace casita
