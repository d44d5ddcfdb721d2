// Particle systems: how many particles each kind of emission makes, stopping and clearing,
// world versus local simulation, the shape, gravity, colour and size over lifetime, and the
// lifecycle of an effect that is switched off and on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleSystem.h"
#include "platform/time/Random.h"
#include "support/TestWorld.h"

namespace casita::test {

// Runs particle systems through simulated frames and checks counts, positions, velocities and
// colours afterwards. MakeEmitter builds a system that emits nothing by itself, and a test's init
// callback switches on just what it examines; the test then picks a frame length where it matters,
// steps, and reads particleCount or particles. Emission comes at the end of a frame, so a particle
// born in the first frame has age zero until the second. Tests that loop over cases destroy the
// emitter and step once more before the next case.
class ParticleTest : public TestWorld {
 protected:
  // An emitter of still particles that live long enough to be counted.
  ParticleSystem* MakeEmitter(Vec3 at = {}, const std::function<void(ParticleSystem&)>& init = {}) {
    return Add<ParticleSystem>(Make("Emitter", at), [&](ParticleSystem& ps) {
      ps.startSpeed = {0, 0};
      // Far longer than the runs that keep this value, so the count equals the number emitted.
      ps.startLifetime = {100, 100};
      ps.rateOverTime = 0;
      ps.duration = 1;
      // Calling an empty std::function throws, and the default argument is empty.
      if (init) init(ps);
    });
  }
};

// ---- emission -------------------------------------------------------------------------------

TEST_F(ParticleTest, RateOverTimeEmitsItsRateInOneSecond) {
  struct Case {
    float rate, dt;
  };
  // 0.04 s is a hair short of 1/25 s as a float: whole particles must still come out whole.
  for (const Case c : {Case{10, 1 / 60.0f}, Case{25, 0.04f}, Case{7, 0.1f}, Case{120, 1 / 60.0f}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " per second at dt " << c.dt);
    Time::Reset();
    ParticleSystem* ps = MakeEmitter({}, [&](ParticleSystem& p) { p.rateOverTime = c.rate; });
    dt = c.dt;
    // Rounded, not cut, so that a quotient a hair under a whole number does not lose a frame: 60,
    // 25 and 10 frames for these cases.
    const int second = static_cast<int>(std::lround(1 / c.dt));
    Step(second);
    // The fraction left over in a frame has to carry into the next: 7 per second at 0.1 s is 0.7 a
    // frame, and dropping it would emit nothing.
    EXPECT_EQ(ps->particleCount(), static_cast<int>(c.rate));
    Step(second);  // looping: the next cycle emits as many again
    EXPECT_EQ(ps->particleCount(), static_cast<int>(2 * c.rate));
    Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleTest, BurstsEmitTheirCountOncePerCycle) {
  struct Case {
    const char* label;
    bool looping;
    float burstTime;
    int count;
    float seconds;
    int expected;
  };
  // A cycle lasts 1 s. The mid-cycle case fires at 0.25, 1.25 and 2.25 s, three times 4 particles,
  // before the run ends at 2.5 s.
  const Case cases[] = {
      {"not yet", false, 0.5f, 12, 0.375f, 0},
      {"once", false, 0.5f, 12, 0.6f, 12},
      {"never again", false, 0.5f, 12, 4.0f, 12},
      {"at the start", false, 0.0f, 5, 3.0f, 5},
      {"looping, each cycle", true, 0.0f, 3, 2.5f, 9},  // at 0, 1 and 2 s
      {"looping, mid-cycle", true, 0.25f, 4, 2.5f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Time::Reset();
    ParticleSystem* ps = MakeEmitter({}, [&](ParticleSystem& p) {
      p.looping = c.looping;
      p.bursts = {{c.burstTime, c.count}};
    });
    // An eighth is exact in binary, so frame times add up without drift and land right on the
    // burst times: 0.5 s is the fourth frame.
    dt = 0.125f;
    StepSeconds(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
    Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAtTheEndOfItsDuration) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.looping = false;
    p.rateOverTime = 10;
    p.startLifetime = {0.5f, 0.5f};
  });
  dt = 0.125f;
  // 0.875 s, one frame before the duration of 1 s is over.
  Step(7);
  EXPECT_TRUE(ps->isEmitting());
  Step();  // 1 s
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 5);  // those of the last half second are still alive
  // isPlaying stays true while particles live, even though emission has ended.
  EXPECT_TRUE(ps->isPlaying());
  // Another 0.5 s is a full lifetime, so even the particle born last is gone.
  Step(4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionWhileLiveParticlesAgeOut) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.rateOverTime = 20;
    p.startLifetime = {1, 1};
  });
  dt = 0.05f;
  StepSeconds(2);
  const int live = ps->particleCount();
  EXPECT_NEAR(live, 20, 1);  // a second's worth: the older ones have died
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  int last = live;
  for (int i = 0; i < 10; ++i) {  // half a second: none new, the oldest go
    Step();
    EXPECT_LE(ps->particleCount(), last);
    last = ps->particleCount();
  }
  EXPECT_GT(last, 0);
  EXPECT_LT(last, live);
  // With the half second above this makes 1.1 s since Stop, longer than the lifetime of 1 s.
  StepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();  // plays again from the start
  StepSeconds(0.5f);
  EXPECT_TRUE(ps->isEmitting());
  // 20 per second for half a second; the empty system has started a fresh run.
  EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleTest, ClearRemovesLiveParticlesAndMaxParticlesCaps) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.rateOverTime = 100;
    p.maxParticles = 30;
  });
  StepSeconds(1);
  // 100 were due in that second. They live for 100 s, so none dies to make room below the cap.
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // Clear takes away the particles but does not stop the emission, unlike Stop.
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  struct Case {
    ParticleSimulationSpace space;
    Vec3 expected;  // where the particles are after the emitter moved from (1, 1) to (4, 3)
  };
  for (const Case c : {Case{ParticleSimulationSpace::World, {1, 1, 0}}, Case{ParticleSimulationSpace::Local, {4, 3, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.space));
    ParticleSystem* ps = MakeEmitter({1, 1}, [&](ParticleSystem& p) {
      p.simulationSpace = c.space;
      p.bursts = {{0, 5}};
    });
    Step();
    ASSERT_EQ(ps->particleCount(), 5);
    for (int i = 1; i <= 10; ++i) {
      // Ten moves of (0.3, 0.2) lead from (1, 1) to (4, 3). The particles were born in the Step
      // before, at the starting point.
      ps->transform().SetPosition({1 + 0.3f * i, 1 + 0.2f * i, 0});
      Step();
    }
    for (const Particle& p : ps->particles()) {
      // Goes through WorldPositionOf because a local particle's stored position is relative to the
      // emitter; this way both spaces are compared in world units.
      const Vec3 at = ps->WorldPositionOf(p);
      EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    }
    Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleTest, RateOverDistanceLeavesAnEvenLineAlongThePath) {
  ParticleSystem* ps = MakeEmitter({0, 0}, [](ParticleSystem& p) {
    p.simulationSpace = ParticleSimulationSpace::World;
    p.rateOverDistance = 4;
  });
  Step(5);  // standing still emits nothing
  EXPECT_EQ(ps->particleCount(), 0);
  for (int i = 1; i <= 50; ++i) {  // 5 units, in steps of 0.1
    // At 4 per unit the spacing is 0.25, which does not fit steps of 0.1: a particle due at 0.25
    // falls between the frames at 0.2 and 0.3. It has to be placed along the path travelled, since
    // births at the frame positions would leave gaps of 0.2 and 0.3.
    ps->transform().SetPosition({0.1f * i, 0, 0});
    Step();
  }
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  std::vector<float> xs;
  for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
  // The check on the gaps needs neighbours side by side, and the order of the list is not relied
  // on.
  std::sort(xs.begin(), xs.end());
  EXPECT_GE(xs.front(), 0);
  EXPECT_LE(xs.back(), 5.0001f);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.25f, 0.01f);  // no clumps, no holes
}

TEST_F(ParticleTest, TrailCopyPlacedAfterItWasMadeDrawsNoLineFromItsTemplate) {
  ParticleSystem* original = MakeEmitter({-6, 0}, [](ParticleSystem& p) {
    p.simulationSpace = ParticleSimulationSpace::World;
    p.rateOverDistance = 10;
  });
  original->gameObject().SetActive(false);
  GameObject* copy = world->Instantiate(original->gameObject());
  // Activated while still at the template's place and moved afterwards, before its first frame. If
  // that jump of about 9 units counted as distance travelled, 10 per unit would draw some 90
  // particles.
  copy->SetActive(true);
  copy->transform().SetPosition({3, 1, 0});  // where the finger is
  auto* trail = copy->GetComponent<ParticleSystem>();
  Step();
  EXPECT_EQ(trail->particleCount(), 0);
  for (int i = 1; i <= 10; ++i) {
    copy->transform().SetPosition({3 + 0.1f * i, 1, 0});
    Step();
  }
  EXPECT_NEAR(trail->particleCount(), 10, 1);
  for (const Particle& p : trail->particles()) EXPECT_GE(p.position.x, 3);
}

// ---- shape and motion -----------------------------------------------------------------------

TEST_F(ParticleTest, ShapeAndConeBoundWhereParticlesStartAndGo) {
  ParticleSystem* ps = MakeEmitter({2, 0}, [](ParticleSystem& p) {
    p.shape = ParticleShape::Circle;
    p.shapeRadius = 0.5f;
    // The axis is +x, so atan2 of the velocity below is directly the angle away from it, up to 30
    // degrees to either side.
    p.shapeDirection = {1, 0};
    p.shapeAngle = 30;
    p.startSpeed = {2, 3};
    p.bursts = {{0, 200}};
    p.simulationSpace = ParticleSimulationSpace::World;
  });
  Step();
  ASSERT_EQ(ps->particleCount(), 200);
  float widest = 0;
  for (const Particle& p : ps->particles()) {
    // Measured right after birth, before the speed has carried a particle out of the circle.
    EXPECT_LE(Vec3::Distance(p.position, {2, 0, 0}), 0.5f + 1e-4f);
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, 2 - 1e-4f);
    EXPECT_LE(speed, 3 + 1e-4f);
    const float angle = std::abs(std::atan2(p.velocity.y, p.velocity.x)) * 180 / 3.14159265f;
    EXPECT_LE(angle, 30 + 1e-3f);
    widest = std::max(widest, angle);
  }
  // With directions spread evenly over the cone, the chance that 200 of them stay within 20 of the
  // 30 degrees is practically nil.
  EXPECT_GT(widest, 20);  // the cone is used, not just its axis
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.gravity = 9.8f;
    p.looping = false;
    p.bursts = {{0, 1}};
    p.simulationSpace = ParticleSimulationSpace::World;
  });
  dt = 0.01f;
  Step();  // emitted at the end of this frame
  Step(100);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles().front();
  EXPECT_NEAR(p.velocity.y, -9.8f, 1e-3f);
  // Stepping at 0.01 s is off by about g·t·dt/2 = 0.049 after one second, which the tolerance of
  // 0.06 just covers.
  EXPECT_NEAR(p.position.y, -0.5f * 9.8f, 0.06f);  // ½gt², within the step's error
}

// ---- over lifetime --------------------------------------------------------------------------

TEST_F(ParticleTest, ColorAndSizeOverLifetimeAtHalfLife) {
  struct Case {
    const char* label;
    std::vector<ParticleColorKey> gradient;
    Color start;
    Color expected;  // at half its life
  };
  // At half life the first three-key case is a third of the way from 0.25 to 1, so white has gone
  // a third towards blue: (2/3, 2/3, 1). Its unordered counterpart is at 0.5 of 0.75, two thirds
  // from black to white, which comes out right only if the keys are taken by time.
  const Case cases[] = {
      {"two keys with alpha", {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}}, Color::White(), {1, 0.5f, 0.5f, 0.5f}},
      {"keys out of order", {{1, {1, 0, 0, 0}}, {0, {1, 1, 1, 1}}}, Color::White(), {1, 0.5f, 0.5f, 0.5f}},
      {"three keys", {{0, {0, 0, 0, 1}}, {0.25f, {1, 1, 1, 1}}, {1, {0, 0, 1, 1}}}, Color::White(),
       {2 / 3.0f, 2 / 3.0f, 1, 1}},
      {"three keys out of order", {{1, {0, 0, 0, 1}}, {0.75f, {1, 1, 1, 1}}, {0, {0, 0, 0, 1}}}, Color::White(),
       {2 / 3.0f, 2 / 3.0f, 2 / 3.0f, 1}},
      {"start colour multiplies", {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}}, {0.5f, 1, 0, 1}, {0.5f, 1, 0, 0.5f}},
      {"no gradient", {}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ParticleSystem* ps = MakeEmitter({}, [&](ParticleSystem& p) {
      p.startLifetime = {2, 2};
      p.startSize = {0.8f, 0.8f};
      // From full size to nothing: at half life 0.8 becomes 0.4.
      p.sizeOverLifetime = {1, 0};
      p.startColor = c.start;
      p.colorOverLifetime = c.gradient;
      p.looping = false;
      p.bursts = {{0, 1}};
    });
    dt = 0.125f;
    Step(9);  // emitted at the end of the first frame, then 8 frames: 1 s old
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    const Color got = ps->ColorOf(p);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(p), 0.4f, 1e-4f);
    Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleTest, ConstantColorOverLifetimeTintsTheWholeLife) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    p.looping = false;
    p.bursts = {{0, 1}};
  });
  // Replaces the fading gradient set above. The exact comparison below would notice even the
  // slight fade of a few frames in a life of 100 s.
  ps->SetColorOverLifetime({0, 1, 0, 1});
  Step(30);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->ColorOf(ps->particles().front()), (Color{0, 1, 0, 1}));
}

// ---- lifecycle ------------------------------------------------------------------------------

TEST_F(ParticleTest, SwitchedOffEffectIsClearedAndReplaysWhenSwitchedOn) {
  ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
    p.looping = false;
    p.bursts = {{0, 4}};
  });
  StepSeconds(2);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_FALSE(ps->isEmitting());
  ps->gameObject().SetActive(false);
  // No Step in between: switching off clears at once.
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isEmitting());
  Step();
  // Four, since the old particles are gone and the burst at time 0 has fired again.
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, WithoutPlayOnAwakeItWaitsForPlayWhichReachesChildSystems) {
  auto quiet = [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.rateOverTime = 10;
  };
  ParticleSystem* parent = MakeEmitter({}, quiet);
  // Made without MakeEmitter, as it needs a parent, so its lifetime and duration are the
  // component's own defaults.
  ParticleSystem* child = Add<ParticleSystem>(Make("Sparks", {}, &parent->transform()), [&](ParticleSystem& p) {
    quiet(p);
    p.startSpeed = {0, 0};
  });
  StepSeconds(1);
  EXPECT_FALSE(parent->isEmitting());
  EXPECT_EQ(child->particleCount(), 0);
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
  StepSeconds(1);
  EXPECT_EQ(child->particleCount(), 10);
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  // The child stays as Stop left it: the flag limits Play to the parent.
  parent->Play(/*withChildren=*/false);
  EXPECT_FALSE(child->isEmitting());
}

TEST_F(ParticleTest, SceneFileSetsEveryKindOfField) {
  const LoadResult r = LoadScene(R"({"objects": [{"name": "Steam", "position": [1, 2], "components": [
      {"type": "ParticleSystem", "looping": false, "duration": 2, "startLifetime": [3, 3], "startSpeed": [0, 0],
       "startColor": "#ff000080", "rateOverTime": 0, "bursts": [{"time": 0, "count": 6}],
       "simulationSpace": 1, "shape": 1, "shapeRadius": 0.25, "sortingLayerName": "Foreground",
       "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [0, 0, 0, 0]}],
       "sizeOverLifetime": [1, 0.5]}]}]})");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  auto* ps = world->Find("Steam")->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(ps->shape, ParticleShape::Circle);
  ASSERT_EQ(ps->colorOverLifetime.size(), 2u);
  Step();
  ASSERT_EQ(ps->particleCount(), 6);
  for (const Particle& p : ps->particles()) {
    EXPECT_LE(Vec3::Distance(p.position, {1, 2, 0}), 0.25f + 1e-4f);
    // The last two digits of "#ff000080" are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_NEAR(p.color.a, 128 / 255.0f, 1e-3f);
  }
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto run = [&] {
    // The generator is shared, so both runs must seed it anew; otherwise the second would go on
    // where the first stopped. Time is not reset, so the outcome must not depend on when a run
    // starts.
    Random::InitState(77);
    ParticleSystem* ps = MakeEmitter({}, [](ParticleSystem& p) {
      p.startSpeed = {1, 4};
      p.shapeAngle = 90;
      p.rateOverTime = 30;
    });
    StepSeconds(0.5f);
    std::vector<Vec3> at;
    for (const Particle& p : ps->particles()) at.push_back(p.position);
    Destroy(ps->gameObject());
    Step();
    return at;
  };
  const auto first = run();
  const auto second = run();
  // Two empty lists would be equal as well.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace casita::test
