// TestWorld fixture: clocks, input and the log start clean for every test.
#include "support/TestWorld.h"

#include <unistd.h>

#include <filesystem>

#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Random.h"

namespace casita::test {

// The process-wide state is reset before the world exists, so nothing the world or its camera does
// starts from an earlier test's values. Screen belongs to this too, since tests resize it and do
// not put it back.
TestWorld::TestWorld() {
  Time::Reset();
  Input::Reset();
  Log::Clear();
  Random::InitState(1234);
  PlayerPrefs::OpenInMemory();
  Screen::width = Screen::kReferenceWidth;
  Screen::height = Screen::kReferenceHeight;
  world = std::make_unique<World>();
  GameObject* cam = world->CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  camera = cam->AddComponent<Camera>();
}

TestWorld::~TestWorld() {
  // The world goes first, while preferences, input and clocks are still usable by whatever its
  // objects do on destruction. The store then moves to memory before the directory holding its
  // file is deleted.
  world.reset();
  PlayerPrefs::OpenInMemory();
  if (!prefsDir_.empty()) {
    std::error_code ec;
    // The error_code overload reports a failed removal without a filesystem exception, which would
    // end the program if it left a destructor.
    std::filesystem::remove_all(prefsDir_, ec);
  }
  Input::Reset();
  Time::Reset();
}

std::string TestWorld::UsePrefsFile() {
  // An empty prefsDir_ means no directory yet. A second call in the same test skips the wipe and
  // opens the same file again.
  if (prefsDir_.empty()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterized test names contain slashes, which would otherwise become nested directories.
    for (char& ch : name)
      if (ch == '/') ch = '_';
    prefsDir_ = (std::filesystem::temp_directory_path() / ("casita-" + name + "-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(prefsDir_);
    std::filesystem::create_directories(prefsDir_);
  }
  const std::string path = prefsDir_ + "/prefs.sqlite3";
  PlayerPrefs::Open(path);
  return path;
}

void TestWorld::ReopenPrefs() {
  const std::string path = PlayerPrefs::Current().Path();
  PlayerPrefs::Close();
  PlayerPrefs::Open(path);
}

GameObject* TestWorld::Make(const std::string& name, Vec3 position, Transform* parent) {
  GameObject* go = world->CreateObject(name, parent);
  go->transform().SetPosition(position);
  return go;
}

LoadResult TestWorld::LoadScene(const std::string& json) {
  return SceneLoader::LoadSceneText(*world, json, "test-scene");
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(dt);
}

void TestWorld::StepSeconds(float seconds) {
  // The small slack absorbs rounding in the summed frame times: half a second at 1/60 is meant to
  // take 30 frames, and a sum just short of it would otherwise add one more.
  const float end = Time::time + seconds - 1e-6f;
  while (Time::time < end) world->Step(dt);
}

Vec2 TestWorld::ToScreen(Vec3 w) const {
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(w).xy() : Vec2{};
}

void TestWorld::PointerDownWorld(Vec3 w) { Input::QueuePointerDown(ToScreen(w)); }
void TestWorld::PointerMoveWorld(Vec3 w) { Input::QueuePointerMove(ToScreen(w)); }
void TestWorld::PointerUpWorld(Vec3 w) { Input::QueuePointerUp(ToScreen(w)); }

void TestWorld::TapWorld(Vec3 w) {
  PointerDownWorld(w);
  Step();
  PointerUpWorld(w);
  Step();
}

}  // namespace casita::test
