// The world's registries and frame stages: every engine kind joins its world's list when it is
// added or built and leaves it when destroyed (not when disabled or deactivated), in the order
// of joining; two worlds keep their lists apart; the media layers' stages run after LateUpdate
// and before the drawing, by order, each name once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "household/BGController.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldText.h"
#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {

namespace {

// A kind of the test's own: no other test or world has ever registered one.
struct Tally final : Component {
  CASITA_COMPONENT(Tally)
  void EngineAttach(World& w) override { w.Register(this); }
  void EngineDetach(World& w) override { w.Unregister(this); }
};

// One engine kind: how to add one to an object, and the world's list it joins.
struct Kind {
  std::string name;
  std::function<Component*(GameObject&)> add;
  std::function<std::vector<Component*>(const World&)> all;
};

template <class Added, class Listed>
Kind KindOf(std::string name) {
  return {std::move(name), [](GameObject& go) -> Component* { return go.AddComponent<Added>(); },
          [](const World& w) {
            const std::vector<Listed*>& items = w.template All<Listed>();
            return std::vector<Component*>(items.begin(), items.end());
          }};
}

std::vector<Kind> EngineKinds() {
  return {KindOf<Camera, Camera>("Camera"),
          KindOf<SpriteRenderer, SpriteRenderer>("SpriteRenderer"),
          KindOf<BoxCollider2D, Collider2D>("BoxCollider2D"),
          KindOf<CircleCollider2D, Collider2D>("CircleCollider2D"),
          KindOf<PolygonCollider2D, Collider2D>("PolygonCollider2D"),
          KindOf<AudioSource, AudioSource>("AudioSource"),
          KindOf<ParticleSystem, ParticleSystem>("ParticleSystem"),
          KindOf<SpriteMask, SpriteMask>("SpriteMask"),
          KindOf<Canvas, Canvas>("Canvas"),
          KindOf<WorldText, WorldText>("WorldText"),
          KindOf<BGController, BGController>("BGController"),
          KindOf<Tally, Tally>("Tally")};
}

bool Holds(const std::vector<Component*>& list, const Component* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

struct EndOfFrameNote : Behaviour {
  CASITA_COMPONENT(EndOfFrameNote)
  void Start() override { StartCoroutine(Note()); }
  Routine Note() {
    for (;;) {
      co_await WaitForEndOfFrame{};
      Journal().push_back("end of frame");
    }
  }
};

}  // namespace

class RegistryTest : public TestWorld {
 protected:
  RegistryTest() { Journal().clear(); }
};

// ==== registries ===============================================================================

TEST_F(RegistryTest, AKindJoinsWhenAddedAndLeavesOnlyWhenDestroyed) {
  for (const Kind& kind : EngineKinds()) {
    SCOPED_TRACE(kind.name);
    GameObject* go = Make(kind.name);
    Component* c = kind.add(*go);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Holds(kind.all(*world), c)) << "added to an active object";

    c->SetEnabled(false);
    Step();
    EXPECT_TRUE(Holds(kind.all(*world), c)) << "disabled";
    c->SetEnabled(true);
    go->SetActive(false);
    Step();
    EXPECT_TRUE(Holds(kind.all(*world), c)) << "on a deactivated object";

    Destroy(c);
    EXPECT_TRUE(Holds(kind.all(*world), c)) << "destroyed, before the end of the frame";
    Step();
    EXPECT_FALSE(Holds(kind.all(*world), c)) << "destroyed, after the frame";
  }
}

TEST_F(RegistryTest, AKindOnAnInactiveObjectJoinsAndACopyJoinsBesideItsOriginal) {
  for (const Kind& kind : EngineKinds()) {
    SCOPED_TRACE(kind.name);
    GameObject* parent = Make(kind.name + " parent");
    parent->SetActive(false);
    GameObject* child = Make(kind.name, {}, &parent->transform());
    Component* c = kind.add(*child);
    EXPECT_TRUE(Holds(kind.all(*world), c));

    GameObject* copy = world->Instantiate(*parent);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1);
    Component* copied = nullptr;
    for (const auto& comp : copy->transform().GetChild(0)->gameObject().components())
      if (std::string(comp->TypeName()) == c->TypeName()) copied = comp.get();
    ASSERT_NE(copied, nullptr);
    const std::vector<Component*> both = kind.all(*world);
    EXPECT_TRUE(Holds(both, c));
    EXPECT_TRUE(Holds(both, copied));

    // Destroying an object takes every component of its tree out of the lists.
    Destroy(copy);
    Destroy(parent);
    Step();
    const std::vector<Component*> after = kind.all(*world);
    EXPECT_FALSE(Holds(after, c));
    EXPECT_FALSE(Holds(after, copied));
  }
}

TEST_F(RegistryTest, ListsKeepTheOrderOfJoiningWhenOneInTheMiddleLeaves) {
  for (const Kind& kind : EngineKinds()) {
    SCOPED_TRACE(kind.name);
    const std::vector<Component*> before = kind.all(*world);
    std::vector<Component*> made;
    for (int i = 0; i < 4; ++i) made.push_back(kind.add(*Make(kind.name + std::to_string(i))));
    Destroy(&made[1]->gameObject());
    Step();
    std::vector<Component*> expected = before;
    expected.insert(expected.end(), {made[0], made[2], made[3]});
    EXPECT_EQ(kind.all(*world), expected);
    for (Component* c : {made[0], made[2], made[3]}) Destroy(&c->gameObject());
    Step();
    EXPECT_EQ(kind.all(*world), before);
  }
}

// The main camera is the first enabled one in the order cameras joined: the order is
// behaviour, not bookkeeping.
TEST_F(RegistryTest, TheMainCameraFollowsTheOrderOfJoining) {
  camera->gameObject().tag = "Untagged";
  Camera* second = Make("Second")->AddComponent<Camera>();
  Camera* third = Make("Third")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  Destroy(&camera->gameObject());
  Step();
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), third);
  second->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(RegistryTest, TwoWorldsKeepTheirListsApart) {
  World& first = *world;
  std::vector<std::vector<Component*>> firstLists;
  for (const Kind& kind : EngineKinds()) kind.add(*Make(kind.name));
  BGController* firstBackground = Make("Background")->AddComponent<BGController>();
  for (const Kind& kind : EngineKinds()) firstLists.push_back(kind.all(first));
  {
    World second;  // the current world while it lives
    const std::vector<Kind> kinds = EngineKinds();
    for (const Kind& kind : kinds) EXPECT_TRUE(kind.all(second).empty()) << kind.name << ": a new world starts empty";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      SCOPED_TRACE(kinds[i].name);
      Component* c = kinds[i].add(*second.CreateObject(kinds[i].name));
      const std::vector<Component*> inSecond = kinds[i].all(second);
      EXPECT_TRUE(Holds(inSecond, c));
      for (Component* old : firstLists[i]) EXPECT_FALSE(Holds(inSecond, old));
      EXPECT_EQ(kinds[i].all(first), firstLists[i]);
    }
    // The room reach's backgrounds are the current world's.
    EXPECT_EQ(BGController::All(), second.All<BGController>());
    EXPECT_EQ(BGController::All().size(), 1u);
  }
  const std::vector<Kind> kinds = EngineKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    EXPECT_EQ(kinds[i].all(first), firstLists[i]) << "after the second world is gone";
  }
  EXPECT_EQ(BGController::All(), first.All<BGController>());
  EXPECT_EQ(BGController::All().back(), firstBackground);
}

TEST_F(RegistryTest, AWorldThatNeverHadAKindListsNoneOfIt) {
  World other;
  Tally* t = other.CreateObject("T")->AddComponent<Tally>();
  EXPECT_TRUE(world->All<Tally>().empty());
  EXPECT_EQ(other.All<Tally>(), std::vector<Tally*>{t});
  world->Unregister(t);  // never in this world's list: nothing happens to either
  EXPECT_EQ(other.All<Tally>(), std::vector<Tally*>{t});
}

// ==== frame stages ============================================================================

TEST_F(RegistryTest, StagesRunByOrderAfterLateUpdateAndBeforeTheDrawing) {
  struct Case {
    std::string name;
    int order;
  };
  // Added out of order; equal orders keep the order they were added in.
  const std::vector<Case> added = {{"c", 30}, {"a", 10}, {"b1", 20}, {"b2", 20}, {"first", -5}};
  for (const Case& c : added)
    EXPECT_TRUE(world->AddFrameStage(c.name, c.order, [n = c.name] { Journal().push_back("stage " + n); }));
  auto* rec = Add<Recorder>(Make("R"), [](Recorder& r) { r.label = "r"; });
  Add<EndOfFrameNote>(&rec->gameObject());
  world->render = [] { Journal().push_back("render"); };
  Step();
  Journal().clear();
  Step();
  const std::vector<std::string> expected = {"r:Update",    "r:LateUpdate", "stage first", "stage a", "stage b1",
                                             "stage b2",    "stage c",      "render",      "end of frame"};
  EXPECT_EQ(Journal(), expected);
  const std::vector<std::string> names = world->FrameStageNames();
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"first", "a", "b1", "b2", "c"}));
}

TEST_F(RegistryTest, ANameAddedAgainKeepsTheFirstStage) {
  int firstRuns = 0, secondRuns = 0;
  EXPECT_TRUE(world->AddFrameStage("once", 5, [&] { ++firstRuns; }));
  EXPECT_FALSE(world->AddFrameStage("once", 1, [&] { ++secondRuns; }));
  Step(3);
  EXPECT_EQ(firstRuns, 3);
  EXPECT_EQ(secondRuns, 0);
  const std::vector<std::string> names = world->FrameStageNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "once"), 1);
}

TEST_F(RegistryTest, AStageAddedWhileStagesRunStartsWithTheNextFrame) {
  int lateRuns = 0;
  int earlyRuns = 0;
  world->AddFrameStage("adder", 50, [&] {
    // Orders before and after the running stage: neither runs in this frame.
    world->AddFrameStage("early", 10, [&] { ++earlyRuns; });
    world->AddFrameStage("late", 90, [&] { ++lateRuns; });
  });
  Step();
  EXPECT_EQ(earlyRuns, 0);
  EXPECT_EQ(lateRuns, 0);
  EXPECT_TRUE(world->HasFrameStage("early"));
  Step(2);
  EXPECT_EQ(earlyRuns, 2);
  EXPECT_EQ(lateRuns, 2);
  const std::vector<std::string> names = world->FrameStageNames();
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"early", "adder", "late"}));
}

// The media layers add their stages with their first component, sounds before visibility
// whichever joined first, each once; a world without them runs neither.
TEST_F(RegistryTest, TheFirstSourceAndTheFirstSpriteAddTheirLayersStages) {
  const auto Engine = [](const World& w) {
    std::vector<std::string> out;
    for (const std::string& n : w.FrameStageNames())
      if (n == "audio" || n == "visibility") out.push_back(n);
    return out;
  };
  EXPECT_TRUE(Engine(*world).empty());
  Make("Sprite")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(Engine(*world), std::vector<std::string>{"visibility"});
  Make("Sprite2")->AddComponent<SpriteRenderer>();
  Make("Sound")->AddComponent<AudioSource>();
  Make("Sound2")->AddComponent<AudioSource>();
  EXPECT_EQ(Engine(*world), (std::vector<std::string>{"audio", "visibility"}));

  World other;
  EXPECT_TRUE(Engine(other).empty()) << "stages belong to the world the component joined";
}

// The visibility stage runs in the frame: a sprite moved into the view in Update is visible
// when the frame is drawn, and one moved out is not.
TEST_F(RegistryTest, VisibilityIsUpToDateWhenTheFrameIsDrawn) {
  auto* sr = Make("Sprite", {100, 0})->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(Texture::Create(100, 100));
  auto* rec = Add<Recorder>(Make("Mover"));
  bool seenAtDraw = false;
  world->render = [&] { seenAtDraw = sr->isVisible(); };
  rec->onUpdate = [&](Recorder&) { sr->transform().SetPosition({0, 0, 0}); };
  Step();
  EXPECT_TRUE(seenAtDraw);
  rec->onUpdate = [&](Recorder&) { sr->transform().SetPosition({100, 0, 0}); };
  Step();
  EXPECT_FALSE(seenAtDraw);
}

// With no device, a playing source advances by the frame's game time in the audio stage; a
// world whose output plays the sources leaves them to it.
TEST_F(RegistryTest, TheAudioStageAdvancesSourcesOnlyWhenNoDevicePlaysThem) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 1000;
  clip->samples.assign(10000, 0.0f);
  clip->channels = 1;
  auto* src = Make("Sound")->AddComponent<AudioSource>();
  src->clip = clip;
  src->Play();
  Step(30);
  EXPECT_NEAR(src->time(), 30 * dt, 1e-4);
  world->audioAdvancesByGameTime = false;
  Step(30);
  EXPECT_NEAR(src->time(), 30 * dt, 1e-4);
}

}  // namespace casita::test
