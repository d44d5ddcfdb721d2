// The content check: every scene and template under the content roots loads without a single
// error (unknown component, field, reference or resource path).
#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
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

}  // namespace casita::test
