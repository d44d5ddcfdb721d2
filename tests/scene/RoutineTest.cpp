// Stepped routines: the first step runs inside StartCoroutine, waits on game time, real time,
// the end of the frame, predicates and other routines, and stopping; frame steps (a step
// function called once a frame without a coroutine) run, order and end as routines do.
#include <gtest/gtest.h>

#include <functional>

#include "platform/routine/Routine.h"
#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {
namespace {

// The tests here start coroutines and frame steps on small behaviours, advance the test world
// frame by frame, and compare what was logged, in which order and in which frame. The behaviours
// do the logging; the tests own the expectations, mostly written relative to a frame number read
// just before the start. Since a first step runs inside its start call, its entry carries the
// starting frame and precedes anything the next Step adds. Handles and the world's count of
// running routines then show that an ended routine is really gone.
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
  // Read afresh by the predicate in Until, so a test can release that wait between two frames by
  // setting it.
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
  // Two waits put the end two frames after the start: started in frame 0, it logs child-end@2.
  Routine Child() {
    log.push_back("child-start");
    co_await NextFrame{};
    co_await NextFrame{};
    log.push_back("child-end@" + std::to_string(Time::frameCount));
  }
  Routine Parent() {
    log.push_back("parent-start");
    // Child runs up to its own first wait before Parent is suspended, so both start entries are
    // logged inside the one StartCoroutine call.
    co_await Child();
    log.push_back("parent-end@" + std::to_string(Time::frameCount));
  }
  Routine Throws() {
    // Waiting first makes the exception come out of a later frame's pass and not out of the
    // StartCoroutine call.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

// A frame step that notes each call as "name@frame" in a shared log and answers false once
// `calls` reaches `last` (never, by default).
struct Stepper : Behaviour {
  CASITA_COMPONENT(Stepper)
  std::vector<std::string>* log = nullptr;
  int calls = 0;
  // Compared with `calls` after the increment, so a value of 3 allows exactly three calls, the
  // third answering false.
  int last = 1 << 30;
  bool stopsItself = false;
  RoutineHandle handle;
  // Takes the owner as a plain Component, so the cast holds only while the step is started on a
  // Stepper, as Begin does. Answering true asks for another call next frame; false ends the step.
  static bool Once(Component& owner) {
    auto& s = static_cast<Stepper&>(owner);
    ++s.calls;
    if (s.log) s.log->push_back(s.gameObject().name + "@" + std::to_string(Time::frameCount));
    // Stops the step from within its own call. With `last` at its default the function still
    // answers true afterwards, so the end has to come from the stop and not from the answer.
    if (s.stopsItself) s.StopAllCoroutines();
    return s.calls < s.last;
  }
  // The first call happens inside StartFrameStep, before the result is assigned, so during that
  // call `handle` still holds its earlier value.
  void Begin() { handle = StartFrameStep(&Stepper::Once); }
  // Unlike Once, this writes to the log unconditionally, so it needs a Stepper that was given one.
  Routine Noting() {
    for (;;) {
      log->push_back(gameObject().name + "-co@" + std::to_string(Time::frameCount));
      co_await NextFrame{};
    }
  }
  // The handle is taken by value and kept in the coroutine, so a later Begin does not change which
  // step is awaited.
  Routine AwaitStep(RoutineHandle h) {
    co_await h;
    log->push_back(gameObject().name + "-after@" + std::to_string(Time::frameCount));
  }
};

}  // namespace

class RoutineTest : public TestWorld {
 protected:
  // The log stays the caller's and must outlive the steps that write to it. Several steppers may
  // share one, which makes their relative order visible; null means that only `calls` is kept.
  Stepper* MakeStepper(const std::string& name, std::vector<std::string>* log) {
    auto* s = Make(name)->AddComponent<Stepper>();
    s->log = log;
    return s;
  }
};

TEST_F(RoutineTest, FrameStepRunsAtOnceThenOnceAFrameAmongTheRoutinesInStartOrder) {
  std::vector<std::string> log;
  Stepper* a = MakeStepper("a", &log);
  Stepper* b = MakeStepper("b", &log);
  Stepper* c = MakeStepper("c", &log);
  Step();
  const int f = Time::frameCount;
  a->StartCoroutine(a->Noting());
  // Calls fall in frames f, f+1 and f+2; the last answers false, so frame f+3 holds only entries
  // from a and c.
  b->last = 3;
  b->Begin();
  c->StartCoroutine(c->Noting());
  const auto at = [](const std::string& who, int frame) { return who + "@" + std::to_string(frame); };
  EXPECT_EQ(log, (std::vector<std::string>{at("a-co", f), at("b", f), at("c-co", f)})) << "each first step inside its start";
  log.clear();
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{at("a-co", f + 1), at("b", f + 1), at("c-co", f + 1),  //
                                           at("a-co", f + 2), at("b", f + 2), at("c-co", f + 2),  //
                                           at("a-co", f + 3), at("c-co", f + 3)}))
      << "the step answered false at its third call and was not called again";
  EXPECT_EQ(b->calls, 3);
  EXPECT_FALSE(world->routines().IsRunning(b->handle));
  // The two left are the endless coroutines of a and c.
  EXPECT_EQ(world->routines().Count(), 2);
}

TEST_F(RoutineTest, FrameStepEndsAsARoutineOfItsBehaviourDoes) {
  struct EndCase {
    const char* name;
    // A plain function pointer is enough because none of the cases captures anything.
    void (*end)(Stepper& s);
    std::size_t callsAfter;  // a destroy is carried out at the end of the next frame, as for a
                             // routine; the step that stops itself has made its call
  };
  const EndCase cases[] = {
      {"StopAllCoroutines", [](Stepper& s) { s.StopAllCoroutines(); }, 0},
      {"StopCoroutine", [](Stepper& s) { s.StopCoroutine(s.handle); }, 0},
      {"object deactivated", [](Stepper& s) { s.gameObject().SetActive(false); }, 0},
      {"behaviour destroyed", [](Stepper& s) { Destroy(&s); }, 1},
      {"object destroyed", [](Stepper& s) { Destroy(&s.gameObject()); }, 1},
      {"stopped by the step itself", [](Stepper& s) { s.stopsItself = true; }, 1},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Stepper* s = MakeStepper("s", &log);
    Step();
    s->Begin();
    Step(2);
    // One call inside Begin and one in each of the two frames.
    ASSERT_EQ(log.size(), 3u);
    ASSERT_TRUE(world->routines().IsRunning(s->handle));
    // Handle and object are noted before the end is applied, because `s` may be destroyed by it
    // and must not be read after the frames that follow.
    const RoutineHandle handle = s->handle;
    const Ref<GameObject> go = &s->gameObject();
    c.end(*s);
    Step(3);
    // For a plain stop this is 3 + 0 = 3; for a destroy, which still lets the next frame's call
    // through, 3 + 1 = 4.
    const std::size_t expected = 3 + c.callsAfter;
    EXPECT_EQ(log.size(), expected) << "no call after the end";
    EXPECT_FALSE(world->routines().IsRunning(handle));
    EXPECT_EQ(world->routines().Count(), 0);
    // Only the deactivated object passes this test: a destroyed one gives null, and the other
    // cases leave the object active.
    if (GameObject* g = go.get(); g && !g->activeSelf()) {
      g->SetActive(true);
      Step(2);
      EXPECT_EQ(log.size(), expected) << "showing the object again does not bring the step back";
    }
    // Clears away an object that outlived its case, and the Step carries the destroy out before
    // `log` goes out of scope.
    if (GameObject* g = go.get()) Destroy(g);
    Step();
  }
}

TEST_F(RoutineTest, ARoutineAwaitingAFrameStepGoesOnInTheFrameItEnds) {
  std::vector<std::string> log;
  Stepper* s = MakeStepper("s", &log);
  Step();
  const int f = Time::frameCount;
  // The step is called in f and again in f+1, where it answers false; the waiting routine must log
  // in f+1 too, not a frame later.
  s->last = 2;
  s->Begin();
  s->StartCoroutine(s->AwaitStep(s->handle));
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"s@" + std::to_string(f), "s@" + std::to_string(f + 1),
                                           "s-after@" + std::to_string(f + 1)}));
}

TEST_F(RoutineTest, ManyShortFrameStepsLeaveNothingBehindAndOldHandlesStayEnded) {
  Stepper* s = MakeStepper("s", nullptr);
  Step();
  std::vector<RoutineHandle> ended;
  for (int round = 0; round < 50; ++round) {
    // A step that ends at its first call, and one that runs on for two frames.
    s->calls = 0;
    // With one call allowed, the step is over before Begin returns, so the handle stored next is
    // already an ended one.
    s->last = 1;
    s->Begin();
    ended.push_back(s->handle);
    // Both steps count in the same field, so it is reset for the second: one call in Begin, two in
    // Step(2), and the third answers false.
    s->calls = 0;
    s->last = 3;
    s->Begin();
    const RoutineHandle running = s->handle;
    EXPECT_TRUE(world->routines().IsRunning(running));
    Step(2);
    EXPECT_FALSE(world->routines().IsRunning(running));
    ended.push_back(running);
  }
  EXPECT_EQ(world->routines().Count(), 0);
  // After 100 ended steps a new one is started; no old handle may be taken for it, even though it
  // is running.
  s->last = 1 << 30;
  s->Begin();
  for (const RoutineHandle& h : ended) EXPECT_FALSE(world->routines().IsRunning(h));
  EXPECT_TRUE(world->routines().IsRunning(s->handle));
  EXPECT_EQ(world->routines().Count(), 1);
}

// The passes only coroutines need (waits for the end of the frame, waits on another routine)
// must still run for a coroutine among many frame steps, however many coroutines came and went
// before it: stopped, ended by themselves, ended with their behaviour or their object.
TEST_F(RoutineTest, CoroutineWaitsAmongFrameStepsAfterOthersCameAndWent) {
  std::vector<std::string> stepLog;
  std::vector<Stepper*> steppers;
  for (int i = 0; i < 6; ++i) steppers.push_back(MakeStepper("s" + std::to_string(i), &stepLog));
  auto* w = Make("w")->AddComponent<Waiter>();
  Step();
  for (Stepper* s : steppers) s->Begin();
  // The frame of each stepper's first call, from which the expected number of calls is worked out
  // at the end.
  const int begun = Time::frameCount;
  struct Before {
    const char* name;
    std::function<void(Waiter&)> act;
  };
  const std::vector<Before> befores = {
      {"nothing", [](Waiter&) {}},
      {"a coroutine stopped", [](Waiter& w) { w.StopCoroutine(w.StartCoroutine(w.Seconds(5))); }},
      {"a coroutine that ended by itself",
       [this](Waiter& w) {
         // Child needs two frames after its start, so three frames see it finished.
         w.StartCoroutine(w.Child());
         Step(3);
       }},
      {"a coroutine ended by its object's deactivation",
       [this](Waiter&) {
         // A separate Waiter has its own log, so nothing it does shows up in the entries compared
         // for `w`.
         auto* other = Make("other")->AddComponent<Waiter>();
         other->StartCoroutine(other->Seconds(5));
         other->gameObject().SetActive(false);
         Step();
       }},
      {"a coroutine ended with its behaviour",
       [this](Waiter&) {
         auto* other = Make("gone")->AddComponent<Waiter>();
         other->StartCoroutine(other->Until());
         Destroy(&other->gameObject());
         Step();
       }},
  };
  for (const Before& b : befores) {
    SCOPED_TRACE(b.name);
    b.act(*w);
    // Gives whatever the act left pending one more frame; the log is cleared afterwards so that
    // only the waits below are compared.
    Step();
    w->log.clear();
    w->StartCoroutine(w->EndOfFrame());
    w->StartCoroutine(w->Parent());
    const int f = Time::frameCount;
    Step();
    // The start entries come from the StartCoroutine calls, the rest from frame f+1. Child passes
    // its first wait in that frame without logging.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-start", "child-start", "Update", "LateUpdate", "EndOfFrame"}));
    w->log.clear();
    Step(2);
    // The child ends in the pass two frames on, and its parent goes on in that same frame.
    EXPECT_EQ(w->log, (std::vector<std::string>{"Update", "child-end@" + std::to_string(f + 2),
                                                 "parent-end@" + std::to_string(f + 2), "LateUpdate", "Update",
                                                 "LateUpdate"}));
    EXPECT_EQ(world->routines().Count(), static_cast<int>(steppers.size())) << "only the frame steps run on";
  }
  // One call in Begin plus one for each frame since: begun in frame 1 and now in frame 5 gives 1 +
  // 5 - 1 = 5.
  for (Stepper* s : steppers) EXPECT_EQ(s->calls, 1 + Time::frameCount - begun) << "once a frame throughout";
}

TEST_F(RoutineTest, AFrameStepOnAnInactiveObjectIsRefused) {
  Stepper* s = MakeStepper("s", nullptr);
  s->gameObject().SetActive(false);
  s->Begin();
  EXPECT_FALSE(s->handle);
  // The refusal comes before the first call, which would otherwise have run inside Begin.
  EXPECT_EQ(s->calls, 0);
  EXPECT_TRUE(Log::Contains("routine: cannot start"));
}

TEST_F(RoutineTest, FallStepsAtOnceAndStopsWhereItIsOnStopAll) {
  GameObject* go = Make("item", {0, 5, 0});
  auto* f = go->AddComponent<Faller>();
  Step();  // so that deltaTime is one frame
  f->StartCoroutine(f->Fall());
  EXPECT_EQ(f->steps, 1);  // the first step ran inside StartCoroutine
  EXPECT_NEAR(go->transform().position().y, 5 - 20 * dt, 1e-5);
  // Nine frames on top of the step made at the start give ten.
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
  // Drops the entries of the frame before the start, leaving exactly one frame to compare.
  w->log.clear();
  w->StartCoroutine(w->EndOfFrame());
  Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame"}));
}

TEST_F(RoutineTest, GameTimeWaitsHonourAPausedClockAndRealTimeWaitsDoNot) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Seconds(0.5f));
  w->StartCoroutine(w->Realtime(0.5f));
  // Set after both waits have begun, so the pause has to reach a wait already under way.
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
  // Half a second of game time is 30 frames at 1/60 s; one more is run to spare.
  Step(31);
  EXPECT_TRUE(has("Seconds@"));
}

TEST_F(RoutineTest, WaitUntilAndAwaitingAChildRoutine) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Until());
  w->StartCoroutine(w->Parent());
  Step(3);
  // Set after frame 3, so the predicate is first found true in frame 4, although this routine was
  // started before Parent.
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
  // Throws is gone, while the long wait on the same behaviour goes on, until the destroy below
  // ends it.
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
