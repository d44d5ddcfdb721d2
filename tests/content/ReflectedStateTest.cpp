// What listing every member in Reflect changes for content: a member newly listed as a field
// is read from a file that names it and keeps its constructor's value in one that does not (so
// the house loads as before), and a copy keeps it; a member declared as run-time state is no
// field at all: a file that names it is refused, as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AndroidRate.h"
#include "common/OutboundLinks.h"
#include "support/TestWorld.h"

namespace casita::test {

class ReflectedState : public TestWorld {};

TEST_F(ReflectedState, ANewlyListedFieldIsReadWhenNamedAndKeptWhenNot) {
  const LoadResult r = LoadScene(R"({"objects": [
      {"name": "Plain", "components": [{"type": "AndroidRate"}]},
      {"name": "Named", "components": [{"type": "AndroidRate", "androidRateUrl": "market://details?id="}]}]})");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  auto* plain = world->Find("Plain")->GetComponent<AndroidRate>();
  auto* named = world->Find("Named")->GetComponent<AndroidRate>();
  ASSERT_TRUE(plain && named);
  EXPECT_EQ(plain->androidRateUrl, OutboundLinks::kStoreAppDetails);
  EXPECT_EQ(named->androidRateUrl, "market://details?id=");

  // A copy keeps a value set at run time (before, Instantiate gave it the constructor's).
  named->androidRateUrl = "https://example.org/app?id=";
  GameObject* copy = world->Instantiate(named->gameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<AndroidRate>()->androidRateUrl, "https://example.org/app?id=");
}

TEST_F(ReflectedState, RunTimeStateIsNoFieldOfAFile) {
  struct Case {
    std::string type, member;
  };
  const std::vector<Case> cases = {{"ItemController", "falling_"},  {"ItemController", "alreadyStarted"},
                                   {"AudioSource", "playing_"},     {"Animator", "state_"},
                                   {"SpriteRenderer", "visible_"},  {"ParticleSystem", "emitting_"},
                                   {"RoomManager", "itemsToRecycle"}, {"EventManager", "SitOnChair"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + "." + c.member);
    const LoadResult r = LoadScene(R"({"objects": [{"name": "X", "components": [{"type": ")" + c.type + R"(", ")" +
                                   c.member + R"(": 1}]}]})");
    bool refused = false;
    for (const std::string& e : r.errors) refused = refused || e.find("unknown field '" + c.member + "'") != std::string::npos;
    EXPECT_TRUE(refused);
    for (GameObject* root : std::vector<GameObject*>(world->roots()))
      if (root->name == "X") world->DestroyImmediate(root);
  }
}

}  // namespace casita::test
