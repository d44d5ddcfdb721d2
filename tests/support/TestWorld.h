// Fixture for behaviour tests: a fresh World with a main camera framing the reference screen,
// fixed-dt frame stepping, the pointer at world or screen positions, the log, and JSON loading.
//
//   class MyTest : public casita::test::TestWorld {};
//   TEST_F(MyTest, Falls) { auto* go = Make("Cup", {0, 3}); ...; Step(10); PointerDownWorld({0, 3}); }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita::test {

class TestWorld : public ::testing::Test {
 protected:
  TestWorld();
  ~TestWorld() override;

  // A new active object at a world position, under `parent` when given.
  GameObject* Make(const std::string& name, Vec3 position = {}, Transform* parent = nullptr);
  // Adds a component to an inactive-or-active object after `init` has set its fields: the
  // object is deactivated around the call so Awake/OnEnable see the fields.
  template <class T, class F>
  T* Add(GameObject* go, F&& init) {
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    init(*c);
    go->SetActive(wasActive);
    return c;
  }
  template <class T>
  T* Add(GameObject* go) {
    return Add<T>(go, [](T&) {});
  }

  LoadResult LoadScene(const std::string& json);

  void Step(int frames = 1);
  void StepSeconds(float seconds);  // whole frames of dt until at least `seconds` passed

  Vec2 ToScreen(Vec3 world) const;
  void PointerDownWorld(Vec3 world);
  void PointerMoveWorld(Vec3 world);
  void PointerUpWorld(Vec3 world);
  void PointerDownScreen(Vec2 screen) { Input::QueuePointerDown(screen); }
  void PointerMoveScreen(Vec2 screen) { Input::QueuePointerMove(screen); }
  void PointerUpScreen(Vec2 screen) { Input::QueuePointerUp(screen); }
  // Press, one frame, release, one frame.
  void TapWorld(Vec3 world);

  // The preference store starts empty in memory for every test; this switches it to a fresh
  // file of the test's own (removed afterwards) and returns its path.
  std::string UsePrefsFile();
  // Closes and reopens the current prefs file, as a restart of the game would.
  void ReopenPrefs();

  std::vector<std::string> LogLines() const { return Log::Lines(); }
  int LogCount(const std::string& line) const { return Log::Count(line); }

  float dt = 1.0f / 60.0f;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;

 private:
  std::string prefsDir_;
};

}  // namespace casita::test
