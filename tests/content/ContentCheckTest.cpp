// The content check: every scene and template under the content roots loads without a single
// error (unknown component, field, reference or resource path), and every component type a
// scene can name lists each of its members in its Reflect (as a field or as run-time state), so
// no copy, load or dump silently loses one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/reflect/LayoutCheck.h"
#include "support/TestWorld.h"

namespace casita::test {

class ContentCheck : public TestWorld {};

TEST_F(ContentCheck, EveryTemplateLoadsCleanly) {
  for (const std::string& name : SceneLoader::TemplateNames()) {
    std::vector<std::string> errors;
    GameObject* proto = SceneLoader::GetTemplate(*world, name, &errors);
    EXPECT_NE(proto, nullptr) << name;
    for (const auto& e : errors) ADD_FAILURE() << "template " << name << ": " << e;
  }
}

TEST_F(ContentCheck, EverySceneLoadsCleanly) {
  for (const std::string& name : SceneLoader::SceneNames()) {
    World w;  // each scene in a world of its own
    auto r = SceneLoader::LoadScene(w, name, LoadMode::Single);
    for (const auto& e : r.errors) ADD_FAILURE() << "scene " << name << ": " << e;
  }
}

TEST_F(ContentCheck, EveryComponentTypeReflectsEveryMember) {
  std::set<std::string> walked;
  for (const ComponentType& type : ComponentRegistry::Types()) {
    walked.insert(type.name);
    for (const UnlistedBytes& u : FindUnlistedBytes(type)) ADD_FAILURE() << u.text;
  }
  // The walk covers the game's behaviours as well as the engine's (a registry that lost either
  // would pass with nothing to walk).
  for (const char* expected : {"SpriteRenderer", "Animator", "ItemController", "RoomManager", "ParentalController"})
    EXPECT_TRUE(walked.count(expected)) << expected;
}

}  // namespace casita::test
