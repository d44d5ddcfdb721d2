// The shared animation controllers in content/anim: each file loads without a complaint, and
// the ones that carry hooks call them in order, at the moments the behaviours rely on (the
// fade's swap while the screen is fully covered, the panels' Disable at the end of closing).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace casita::test {

namespace {

// Stands in for the behaviours that own the hooks; notes each call with the overlay's alpha.
struct SharedHooks : Behaviour {
  CASITA_COMPONENT(SharedHooks)
  std::vector<std::string> calls;
  std::vector<float> alphaAtCall;
  Component* image = nullptr;
  void Note(const char* name) {
    calls.emplace_back(name);
    float a = -1;
    if (image) a = FieldsToJson(*image)["color"][3].get<float>();
    alphaAtCall.push_back(a);
  }
  void ChangeLayer() { Note("ChangeLayer"); }
  void Unlock() { Note("Unlock"); }
  void Disable() {
    Note("Disable");
    gameObject().SetActive(false);
  }
  void Reflect(Reflector& r) override {
    r.Method("ChangeLayer", &SharedHooks::ChangeLayer);
    r.Method("Unlock", &SharedHooks::Unlock);
    r.Method("Disable", &SharedHooks::Disable);
  }
};

}  // namespace

class SharedControllersTest : public TestWorld {};

TEST_F(SharedControllersTest, EveryControllerFileLoadsWithoutComplaint) {
  int files = 0;
  for (const std::string& root : Resources::Roots()) {
    const std::filesystem::path dir = std::filesystem::path(root) / "anim";
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      EXPECT_NE(AnimatorController::Load(entry.path().stem().string()), nullptr);
    }
  }
  EXPECT_GT(files, 0);
  for (const std::string& line : LogLines()) EXPECT_NE(line.rfind("anim: ", 0), 0u) << line;
}

TEST_F(SharedControllersTest, ControllersCallTheirHooksInOrder) {
  struct Case {
    const char* controller;
    const char* trigger;  // set after half a second; empty: none
    std::vector<std::string> hooks;
    bool endsInactive;
  };
  const Case cases[] = {
      {"FadeOverlay", "", {"ChangeLayer", "Disable"}, true},
      {"RatePanel", "close", {"Disable"}, true},
      {"MusicKey", "Trigger", {"Unlock"}, false},
      {"TapBounce", "start", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    GameObject* go = Make(c.controller);
    Component* image = go->AddComponent(ComponentRegistry::Create("Image"));
    ASSERT_NE(image, nullptr);
    auto* hooks = go->AddComponent<SharedHooks>();
    hooks->image = image;
    auto* a = Add<Animator>(go, [&](Animator& an) { an.controller = c.controller; });
    StepSeconds(0.5f);
    if (*c.trigger) a->SetTrigger(c.trigger);
    StepSeconds(1.5f);
    EXPECT_EQ(hooks->calls, c.hooks);
    EXPECT_EQ(go->activeSelf(), !c.endsInactive);
    EXPECT_FALSE(Log::Contains("anim: ")) << "every curve finds its field, every event its method";
    Destroy(go);
    Step();
  }
}

TEST_F(SharedControllersTest, BoolControllersShowAndHideAndChangeTheirMindMidway) {
  struct Case {
    const char* controller;
    const char* param;
    float off, on;  // scale when the bool is false / true
  };
  const Case cases[] = {{"RcPanel", "active", 0, 1}, {"SelectorPanel", "open", 0, 1}, {"PaletteButton", "Selected", 1, 1.15f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    GameObject* go = Make(c.controller);
    auto* a = Add<Animator>(go, [&](Animator& an) { an.controller = c.controller; });
    auto scale = [&] { return go->transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(), c.off);
    a->SetBool(c.param, true);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(scale(), c.on);
    a->SetBool(c.param, false);
    StepSeconds(0.1f);
    a->SetBool(c.param, true);  // back before it was gone
    StepSeconds(1);
    EXPECT_FLOAT_EQ(scale(), c.on);
    a->SetBool(c.param, false);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(scale(), c.off);
    Destroy(go);
    Step();
  }
}

TEST_F(SharedControllersTest, FadeSwapsWhileTheScreenIsFullyCoveredAndReplaysOnEachActivation) {
  GameObject* go = Make("fade");
  Component* image = go->AddComponent(ComponentRegistry::Create("Image"));
  auto* hooks = go->AddComponent<SharedHooks>();
  hooks->image = image;
  Add<Animator>(go, [](Animator& an) { an.controller = "FadeOverlay"; });
  EXPECT_FLOAT_EQ(FieldsToJson(*image)["color"][3].get<float>(), 0);  // clear before its first frame
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    StepSeconds(1);
    ASSERT_EQ(hooks->calls.size(), 2u * round);
    EXPECT_FLOAT_EQ(hooks->alphaAtCall[2 * round - 2], 1);  // ChangeLayer: fully covered
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
  }
}

}  // namespace casita::test
