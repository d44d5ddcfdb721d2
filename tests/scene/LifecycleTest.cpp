// Lifecycle order of behaviours: created active or inactive, made and destroyed mid-frame,
// deactivated, copied; and what a Ref reads before and after the end-of-frame flush.
#include <gtest/gtest.h>

#include "platform/scene/ComponentRegistry.h"
#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {

CASITA_REGISTER_COMPONENT(Recorder);

namespace {
// Makes one destruction ask for another: OnDestroy runs while the flush is already working, so
// `next` is queued in the middle of it. The test on the Ref skips a target that was not set or is
// already gone.
struct Chain : Behaviour {
  CASITA_COMPONENT(Chain)
  Ref<GameObject> next;
  void OnDestroy() override {
    if (next) Destroy(next.get());
  }
};

struct Ticker : Behaviour {
  CASITA_COMPONENT(Ticker)
  int ticks = 0;
  // Counts before it waits, so `ticks` goes up inside StartCoroutine itself and then once for each
  // frame that resumes it.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

struct Base : Behaviour {
  CASITA_COMPONENT(Base)
};
struct Derived : Base {
  CASITA_COMPONENT(Derived)
};
// Its Component part does not start where the object does: a cast must move the pointer.
struct Extra {
  // The virtual destructor matters for the layout: with a vtable of its own, Extra keeps the first
  // place in Mixed. Without one, common ABIs would put the polymorphic Derived at offset zero and
  // the cast would move nothing.
  virtual ~Extra() = default;
  int tag = 7;
};
struct Mixed : Extra, Derived {
  CASITA_COMPONENT(Mixed)
};
struct Other : Behaviour {
  CASITA_COMPONENT(Other)
};
}  // namespace

class LifecycleTest : public TestWorld {
 protected:
  // The journal is a static shared by the whole process, so lines from an earlier test would
  // otherwise show up in this one.
  LifecycleTest() { Journal().clear(); }
  // The label is set through the callback because Awake runs while the component is being added;
  // setting it afterwards would journal "r:Awake" under the default label.
  Recorder* Rec(GameObject* go, const std::string& label) {
    return Add<Recorder>(go, [&](Recorder& r) { r.label = label; });
  }
  // Empties the journal as it reads it, so each expectation sees just the hooks since the previous
  // Take.
  std::vector<std::string> Take() {
    auto j = Journal();
    Journal().clear();
    return j;
  }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedActiveRunsAwakeEnableThenStartBeforeFirstUpdate) {
  Rec(Make("a"), "a");
  EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForActivation) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  GameObject* child = Make("child", {}, &parent->transform());
  // Setting the label afterwards is fine here: the inactive parent holds Awake back until the
  // activation below.
  child->AddComponent<Recorder>()->label = "c";
  Step();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"c:OnDisable"}));
  parent->SetActive(true);  // Awake runs once only
  EXPECT_EQ(Take(), (Lines{"c:OnEnable"}));
  Step();
  // Start was still owed after the enable, disable, enable round, and is paid once, in the first
  // frame that finds the object active.
  EXPECT_EQ(Take(), (Lines{"c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiatedDuringUpdateStartsNextFrame) {
  GameObject* proto = Make("proto");
  // The prototype never wakes, so every "p" line below comes from the copy, which takes over both
  // the label and the inactive state.
  proto->SetActive(false);
  Rec(proto, "p");
  Recorder* spawner = Rec(Make("s"), "s");
  bool spawned = false;
  spawner->onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    GameObject* copy = world->Instantiate(*proto);
    copy->SetActive(true);
  };
  Take();
  Step();
  // The copy's Awake and OnEnable are nested inside the spawner's Update. It gets no LateUpdate in
  // this frame either, since it has not started.
  EXPECT_EQ(Take(), (Lines{"s:Start", "s:Update", "p:Awake", "p:OnEnable", "s:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"p:Start", "s:Update", "p:Update", "s:LateUpdate", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateStaysUntilFrameEndThenRefsReadNull) {
  GameObject* victim = Make("victim");
  Recorder* v = Rec(victim, "v");
  GameObject* child = Make("child", {}, &victim->transform());
  Recorder* killer = Rec(Make("k"), "k");
  Ref<GameObject> victimRef = victim;
  Ref<Recorder> recRef = v;
  Ref<GameObject> childRef = child;
  bool stillThereAfterDestroy = false;
  killer->onUpdate = [&](Recorder&) {
    // The killer outlives its victim and updates again in the second Step, when the Ref reads
    // null.
    if (!victimRef) return;
    Destroy(victimRef.get());
    stillThereAfterDestroy = victimRef && world->Find("victim/child") != nullptr;
  };
  Take();
  Step();
  EXPECT_TRUE(stillThereAfterDestroy);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world->Find("victim"), nullptr);
  const Lines j = Take();
  // The victim's Update ran (it was started earlier in this frame's start step), then it went.
  EXPECT_EQ(j.back(), "v:OnDestroy");
  EXPECT_EQ(j[j.size() - 2], "v:OnDisable");
  Step();
  // rfind with position 0 can match only at the start of the line, so this says that no line
  // begins with "v:".
  for (const auto& line : Take()) EXPECT_NE(line.rfind("v:", 0), 0u) << line;
}

TEST_F(LifecycleTest, DestroyDuringOnDestroyIsCarriedOutInTheSameFlush) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  Recorder* ra = Rec(a, "a");
  Rec(b, "b");
  Ref<GameObject> bRef = b;
  // Only `a` is destroyed by the test; `b` goes through Chain::OnDestroy. Were that request left
  // for the next frame's flush, bRef would still be set after the single Step.
  a->AddComponent<Chain>()->next = b;
  (void)ra;
  Destroy(a);
  Step();
  EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
  GameObject* go = Make("t");
  auto* t = go->AddComponent<Ticker>();
  t->StartCoroutine(t->Tick());
  Step(2);
  EXPECT_EQ(t->ticks, 3);  // one at start, one per frame
  t->SetEnabled(false);
  Step();
  EXPECT_EQ(t->ticks, 4);
  // Off and on again with no frame between: the routine ends at the deactivation and is not
  // resumed by the activation. The behaviour is still disabled, but the step above showed that
  // this alone lets it tick.
  go->SetActive(false);
  go->SetActive(true);
  Step(3);
  EXPECT_EQ(t->ticks, 4);
}

// Asked again and again (the answers are remembered per type), over objects whose components
// are of several types, every look-up answers what the first did.
TEST_F(LifecycleTest, GetComponentAnswersAlikeEveryTimeAndFindsTheRightPart) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = Make("go" + std::to_string(i));
    if (i % 3 == 0) go->AddComponent<Other>();
    if (i % 3 == 1) go->AddComponent<Derived>();
    if (i % 3 == 2) go->AddComponent<Mixed>();
    objects.push_back(go);
  }
  for (int round = 0; round < 3; ++round) {
    for (GameObject* go : objects) {
      const auto& all = go->components();
      // The last component is the one added above, and dynamic_cast on it is the independent
      // answer that each look-up is held against, null included.
      Component* last = all.back().get();
      EXPECT_EQ(go->GetComponent<Other>(), dynamic_cast<Other*>(last)) << go->name;
      EXPECT_EQ(go->GetComponent<Base>(), dynamic_cast<Base*>(last)) << go->name;
      EXPECT_EQ(go->GetComponent<Derived>(), dynamic_cast<Derived*>(last)) << go->name;
      EXPECT_EQ(go->GetComponent<Mixed>(), dynamic_cast<Mixed*>(last)) << go->name;
      EXPECT_EQ(go->GetComponents<Behaviour>().size(), 1u) << go->name;
    }
  }
  Mixed* mixed = objects[2]->GetComponent<Mixed>();
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->tag, 7) << "the whole object, not a shifted pointer";
  EXPECT_EQ(static_cast<Base*>(mixed), objects[2]->GetComponent<Base>());
  // Compared as void pointers because comparing a Base* with a Mixed* would convert one to the
  // other and hide the offset.
  EXPECT_NE(static_cast<void*>(objects[2]->GetComponent<Base>()), static_cast<void*>(mixed));
}

TEST_F(LifecycleTest, GetComponentFindsDerivedTypes) {
  GameObject* go = Make("go");
  GameObject* child = Make("child", {}, &go->transform());
  Derived* d = child->AddComponent<Derived>();
  EXPECT_EQ(child->GetComponent<Base>(), d);
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponentInChildren<Base>(), d);
  child->SetActive(false);
  EXPECT_EQ(go->GetComponentInChildren<Base>(), nullptr);
  EXPECT_EQ(go->GetComponentInChildren<Base>(true), d);
}

}  // namespace casita::test
