// Programmer errors the engine survives: each is refused with a "check failed" line and leaves
// the world as it was; where checks are fatal (the test programs) it stops the program.
#include <functional>

#include "platform/log/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// Asks for a frame from inside its own Update, once.
class StepsInsideAFrame : public Behaviour {
 public:
  CASITA_COMPONENT(StepsInsideAFrame)
  void Update() override {
    // The flag is set before the nested call, so Update cannot recurse if that call ever got
    // through, and later frames run without failing the check again.
    if (done) return;
    done = true;
    world().Step(0.02f);
  }
  bool done = false;
};

class CheckTest : public TestWorld {
 protected:
  // Whether checks are fatal is a setting shared by the whole program. It is saved and switched
  // off here, since the first misuse would otherwise end the run, and the destructor puts it back
  // for the tests that follow.
  CheckTest() : wasFatal(ChecksAreFatal()) { SetChecksFatal(false); }
  ~CheckTest() override { SetChecksFatal(wasFatal); }
  bool wasFatal;
};

struct MisuseCase {
  const char* name;
  // Given without the "check failed: " prefix, which the test adds before searching the log.
  const char* line;                             // the log line's text
  std::function<void(CheckTest&, World&)> misuse;  // breaks the rule, then checks nothing changed
};

const MisuseCase kMisuses[] = {
    {"a transform put under its own child", "a transform cannot be put under itself or its children",
     [](CheckTest&, World& w) {
       GameObject* parent = w.CreateObject("Parent");
       GameObject* child = w.CreateObject("Child");
       child->transform().SetParent(&parent->transform(), false);
       // This would close a loop: Child is already under Parent. The refusal must leave both links
       // alone, so Parent stays a root and Child stays under it.
       parent->transform().SetParent(&child->transform(), false);
       EXPECT_EQ(child->transform().parent(), &parent->transform());
       EXPECT_EQ(parent->transform().parent(), nullptr) << "the loop was not made";
     }},
    {"a transform put under itself", "a transform cannot be put under itself or its children",
     [](CheckTest&, World& w) {
       GameObject* go = w.CreateObject("Alone");
       go->transform().SetParent(&go->transform(), false);
       EXPECT_EQ(go->transform().parent(), nullptr);
     }},
    {"no component", "AddComponent was given no component",
     [](CheckTest&, World& w) {
       GameObject* go = w.CreateObject("Empty");
       EXPECT_EQ(go->AddComponent(std::unique_ptr<Component>()), nullptr);
     }},
    {"a frame stepped inside a frame", "a frame was stepped from inside a frame",
     [](CheckTest& t, World& w) {
       w.CreateObject("Stepper")->AddComponent<StepsInsideAFrame>();
       // If the nested step counted too, the first Step would move the frame number by 2. The
       // second Step shows that the refusal did not leave the world believing it is still inside a
       // frame.
       const int before = w.frame();
       w.Step(0.02f);
       EXPECT_EQ(w.frame(), before + 1) << "only the outer frame ran";
       w.Step(0.02f);
       EXPECT_EQ(w.frame(), before + 2) << "and frames go on afterwards";
     }},
};

TEST_F(CheckTest, EachMisuseIsRefusedWithItsLineAndTheWorldStaysWhole) {
  for (const MisuseCase& c : kMisuses) {
    SCOPED_TRACE(c.name);
    // The first two cases expect the same text, so without clearing the log the second could pass
    // on the first one's line. The failure count is compared as a difference because it keeps
    // growing from case to case, and exactly one failure is allowed for each.
    Log::Clear();
    const int failures = CheckFailures();
    c.misuse(*this, *world);
    EXPECT_EQ(CheckFailures(), failures + 1);
    EXPECT_TRUE(Log::Contains(std::string("check failed: ") + c.line)) << ::testing::PrintToString(Log::Lines());
  }
}

TEST_F(CheckTest, LegitimateUseFailsNoCheck) {
  const int failures = CheckFailures();
  GameObject* a = world->CreateObject("A");
  GameObject* b = world->CreateObject("B");
  b->transform().SetParent(&a->transform(), true);
  // B has to leave A first. Putting A under B while B is still its child would be the very loop
  // the check refuses.
  b->transform().SetParent(nullptr, true);
  a->transform().SetParent(&b->transform(), true);  // the other way round once apart
  Step(3);
  EXPECT_EQ(CheckFailures(), failures);
}

// The statement runs in a child process, so making checks fatal there does not reach this one and
// needs no restoring. It is a plain TEST because the fixture above switches fatal checks off.
TEST(CheckDeathTest, AFatalCheckStopsTheProgramWithItsLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetChecksFatal(true);
        CASITA_CHECK(1 + 1 == 3, "arithmetic broke");
      },
      "check failed: arithmetic broke");
}

}  // namespace
}  // namespace casita::test
