// The reflection layout check: a member that Reflect neither lists nor declares as run-time
// state is found (by offset and size, named after the field before it), because a copy would
// silently give it the constructor's value; complete lists, declared state, statics and the
// Component base raise nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/LayoutCheck.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Sprite.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// ==== fixtures: components with and without a forgotten member ==================================

// The broken fixture: `forgotten` is set by the constructor and left out of Reflect.
class LeftOut : public Behaviour {
  CASITA_COMPONENT(LeftOut)
 public:
  float kept = 1;
  float forgotten = 2;
  void Reflect(Reflector& r) override { r.Field("kept", kept); }
};

// The same member declared as run-time state: left out of copies on purpose.
class DeclaredState : public Behaviour {
  CASITA_COMPONENT(DeclaredState)
 public:
  float kept = 1;
  void Reflect(Reflector& r) override {
    r.Field("kept", kept);
    r.RunTimeState(timer_);
  }

 private:
  float timer_ = 2;
};

// Every kind of field, a bool straight after the base (where the base's tail padding may
// hold it) and a reflected static, all accounted for.
class Complete : public Component {
  CASITA_COMPONENT(Complete)
 public:
  bool flag = false;
  std::string label = "x";
  std::vector<Ref<GameObject>> list;
  Ref<Transform> anchor;
  std::shared_ptr<Sprite> sprite;
  Vec3 at{};
  int count = 0;
  static inline int Shared = 3;
  void Reflect(Reflector& r) override {
    r.Field("flag", flag);
    r.Field("label", label);
    r.Field("list", list);
    r.Field("anchor", anchor);
    r.Field("sprite", sprite);
    r.Field("at", at);
    r.Field("count", count);
    r.Field("Shared", Shared);
  }
};

// A derived component whose Reflect forgets its base's fields.
class WithBase : public Component {
 public:
  Vec2 offset{};
  void Reflect(Reflector& r) override { r.Field("offset", offset); }
};
class ForgetsBase final : public WithBase {
  CASITA_COMPONENT(ForgetsBase)
 public:
  int own = 5;
  void Reflect(Reflector& r) override { r.Field("own", own); }
};
class CallsBase final : public WithBase {
  CASITA_COMPONENT(CallsBase)
 public:
  int own = 5;
  void Reflect(Reflector& r) override {
    WithBase::Reflect(r);
    r.Field("own", own);
  }
};

// Where a member starts in a built object.
template <class T, class M>
std::size_t OffsetIn(const T& object, const M& member) {
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&object));
}

// ==== the check ===================================================================================

class ReflectLayoutTest : public TestWorld {};

TEST_F(ReflectLayoutTest, AForgottenMemberIsFoundWhereItLies) {
  const std::vector<UnlistedBytes> found = FindUnlistedBytes<LeftOut>();
  ASSERT_EQ(found.size(), 1u);
  LeftOut probe;
  EXPECT_EQ(found[0].offset, OffsetIn(probe, probe.forgotten));
  EXPECT_EQ(found[0].size, sizeof(float));
  EXPECT_EQ(found[0].after, "kept");
  EXPECT_EQ(found[0].text.rfind("LeftOut: 4 bytes at offset " + std::to_string(found[0].offset) + " (after 'kept')", 0),
            0u)
      << found[0].text;

  // Why it matters: a copy silently starts the member afresh.
  GameObject* go = Make("original");
  auto* original = go->AddComponent<LeftOut>();
  original->kept = 7;
  original->forgotten = 7;
  auto* copy = world->Instantiate(*go)->GetComponent<LeftOut>();
  EXPECT_EQ(copy->kept, 7);
  EXPECT_EQ(copy->forgotten, 2);
}

TEST_F(ReflectLayoutTest, ABaseLeftOutOfTheDerivedListIsFound) {
  const std::vector<UnlistedBytes> found = FindUnlistedBytes<ForgetsBase>();
  ASSERT_EQ(found.size(), 1u);
  ForgetsBase probe;
  EXPECT_EQ(found[0].offset, OffsetIn(probe, probe.offset));
  EXPECT_EQ(found[0].size, sizeof(Vec2));
}

struct CleanCase {
  const char* name;
  std::vector<UnlistedBytes> (*check)();
};

TEST_F(ReflectLayoutTest, CompleteListsAndDeclaredStateRaiseNothing) {
  const CleanCase cases[] = {
      {"run-time state declared", &FindUnlistedBytes<DeclaredState>},
      {"every kind of field and a static", &FindUnlistedBytes<Complete>},
      {"the base's fields through its Reflect", &FindUnlistedBytes<CallsBase>},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const UnlistedBytes& u : c.check()) ADD_FAILURE() << u.text;
  }
}

TEST_F(ReflectLayoutTest, RunTimeStateIsRecordedOnlyForTheCheck) {
  DeclaredState d;
  Reflector ordinary;
  d.Reflect(ordinary);
  EXPECT_TRUE(ordinary.runTimeState.empty());  // loading and copying pay nothing for it
  Reflector layout = Reflector::ForLayout();
  d.Reflect(layout);
  ASSERT_EQ(layout.runTimeState.size(), 1u);
  EXPECT_EQ(layout.runTimeState[0].size, sizeof(float));
}

}  // namespace
}  // namespace casita::test
