// Stepped routines: the first step runs inside StartCoroutine, waits on game time, real time,
// the end of the frame, predicates and other routines, and stopping.
#include <gtest/gtest.h>

#include "platform/routine/Routine.h"
#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {
namespace {

struct Faller : Behaviour {
  CASITA_COMPONENT(Faller)
  int steps = 0;
  Routine Fall() {
    for (;;) {
      ++steps;
      Vec3 p = transform().position();
      p.y -= 20 * Time::deltaTime;
      transform().SetPosition(p);
      co_await NextFrame{};
    }
  }
};

struct Waiter : Behaviour {
  CASITA_COMPONENT(Waiter)
  std::vector<std::string> log;
  bool flag = false;
  void Update() override { log.push_back("Update"); }
  void LateUpdate() override { log.push_back("LateUpdate"); }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    log.push_back("EndOfFrame");
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    log.push_back("Seconds@" + std::to_string(Time::frameCount));
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("Realtime@" + std::to_string(Time::frameCount));
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("Until@" + std::to_string(Time::frameCount));
  }
  Routine Child() {
    log.push_back("child-start");
    co_await NextFrame{};
    co_await NextFrame{};
    log.push_back("child-end@" + std::to_string(Time::frameCount));
  }
  Routine Parent() {
    log.push_back("parent-start");
    co_await Child();
    log.push_back("parent-end@" + std::to_string(Time::frameCount));
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

}  // namespace

class RoutineTest : public TestWorld {};

TEST_F(RoutineTest, FallStepsAtOnceAndStopsWhereItIsOnStopAll) {
  GameObject* go = Make("item", {0, 5, 0});
  auto* f = go->AddComponent<Faller>();
  Step();  // so that deltaTime is one frame
  f->StartCoroutine(f->Fall());
  EXPECT_EQ(f->steps, 1);  // the first step ran inside StartCoroutine
  EXPECT_NEAR(go->transform().position().y, 5 - 20 * dt, 1e-5);
  Step(9);
  EXPECT_EQ(f->steps, 10);
  const float y = go->transform().position().y;
  EXPECT_NEAR(y, 5 - 10 * 20 * dt, 1e-4);
  f->StopAllCoroutines();
  Step(5);
  EXPECT_EQ(go->transform().position().y, y);
  EXPECT_EQ(world->routines().Count(), 0);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  auto* w = Make("w")->AddComponent<Waiter>();
  Step();
  w->log.clear();
  w->StartCoroutine(w->EndOfFrame());
  Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame"}));
}

TEST_F(RoutineTest, GameTimeWaitsHonourAPausedClockAndRealTimeWaitsDoNot) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Seconds(0.5f));
  w->StartCoroutine(w->Realtime(0.5f));
  Time::timeScale = 0;  // game paused
  Step(40);
  auto has = [&](const std::string& prefix) {
    for (const auto& l : w->log)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("Realtime@30"));  // 30 frames of 1/60 s = 0.5 s of real time
  EXPECT_FALSE(has("Seconds@"));
  Time::timeScale = 1;
  Step(31);
  EXPECT_TRUE(has("Seconds@"));
}

TEST_F(RoutineTest, WaitUntilAndAwaitingAChildRoutine) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Until());
  w->StartCoroutine(w->Parent());
  Step(3);
  w->flag = true;
  Step();
  std::vector<std::string> notes;
  for (const auto& l : w->log)
    if (l != "Update" && l != "LateUpdate") notes.push_back(l);
  EXPECT_EQ(notes, (std::vector<std::string>{"parent-start", "child-start", "child-end@2", "parent-end@2", "Until@4"}));
}

TEST_F(RoutineTest, RoutineDiesWithItsBehaviourAndAnExceptionOnlyEndsTheRoutine) {
  GameObject* go = Make("w");
  auto* w = go->AddComponent<Waiter>();
  w->StartCoroutine(w->Throws());
  w->StartCoroutine(w->Seconds(100));
  Step(2);
  EXPECT_TRUE(Log::Contains("routine: ended by an exception: boom"));
  EXPECT_EQ(world->routines().Count(), 1);
  Destroy(go);
  Step();
  EXPECT_EQ(world->routines().Count(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  GameObject* go = Make("w");
  auto* w = go->AddComponent<Waiter>();
  go->SetActive(false);
  EXPECT_FALSE(w->StartCoroutine(w->Seconds(1)));
  EXPECT_TRUE(Log::Contains("routine: cannot start"));
}

}  // namespace casita::test
