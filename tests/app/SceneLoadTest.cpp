// The background scene load: held back at 0.9 until activation is allowed, then built at the
// start of a frame in place of the open scene; the boot routine's polling pattern; loads that
// fail keep the open scene.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoad.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace casita {

// ==== a behaviour that notes its lifecycle and can run the boot scene's load =====================

std::vector<std::string>& LoadJournal() {
  static std::vector<std::string> j;
  return j;
}

class LoadProbe : public Behaviour {
  CASITA_COMPONENT(LoadProbe)
 public:
  std::string label = "probe";
  std::string scename;
  // Frame in which the held-back load first read 0.9; frame of this probe's Start.
  static inline int firstLoadedFrame = -1;
  static inline std::vector<std::pair<std::string, int>> starts;

  void Awake() override { LoadJournal().push_back(label + ":Awake"); }
  void Start() override { starts.emplace_back(label, world().frame()); }
  void OnDestroy() override { LoadJournal().push_back(label + ":OnDestroy"); }
  void Reflect(Reflector& r) override {
    r.Field("label", label);
    r.Field("scename", scename);
  }

  // The boot scene's pattern: load held back, poll once a frame, allow one frame after 0.9.
  Routine LoadHeldBack() {
    auto op = SceneManager::LoadSceneAsync(scename);
    op->allowSceneActivation = false;
    while (op->progress() < 0.9f) co_await NextFrame{};
    firstLoadedFrame = world().frame();
    co_await NextFrame{};
    op->allowSceneActivation = true;
  }
};
CASITA_REGISTER_COMPONENT(LoadProbe);

namespace {

// ==== fixture: a content root of its own ===========================================================

void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class SceneLoadTest : public test::TestWorld {
 protected:
  SceneLoadTest() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("casita-sceneload-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    WritePng(dir_ / "sprites/Pics/dot.png", 64, 64);
    WritePng(dir_ / "sprites/Pics/lamp.png", 32, 96);
    WriteText(dir_ / "templates/Lamp.json", R"({"name": "Lamp",
      "components": [{"type": "SpriteRenderer", "sprite": "Pics/lamp"}]})");
    WriteText(dir_ / "scenes/Next.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "House", "components": [{"type": "LoadProbe", "label": "house"},
                                       {"type": "SpriteRenderer", "sprite": "Pics/dot"}],
       "children": [{"template": "Lamp", "name": "Lamp 1"}]}]})");
    WriteText(dir_ / "scenes/Broken.json", R"({"objects": [ {"name": )");
    oldRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
    LoadJournal().clear();
    LoadProbe::firstLoadedFrame = -1;
    LoadProbe::starts.clear();
  }
  ~SceneLoadTest() override {
    Resources::SetRoots(oldRoots_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The open scene: one object with a probe.
  GameObject* MakeBootScene() {
    GameObject* boot = Make("Boot");
    Add<LoadProbe>(boot, [](LoadProbe& p) {
      p.label = "boot";
      p.scename = "Next";
    });
    return boot;
  }

  // Steps frames (sleeping a little, since the loader is a thread) until `done` or 10 s.
  template <class F>
  int StepUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
  }

  std::filesystem::path dir_;
  std::vector<std::string> oldRoots_;
};

// ==== held back, then activated ===================================================================

TEST_F(SceneLoadTest, HeldBackLoadWaitsAtNinetyUntilActivationIsAllowed) {
  MakeBootScene();
  Step();
  auto op = SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  float last = op->progress();
  bool monotonic = true;
  StepUntil([&] {
    const float p = op->progress();
    monotonic = monotonic && p >= last && p <= 0.9f;
    last = p;
    return p >= 0.9f;
  });
  ASSERT_FLOAT_EQ(op->progress(), 0.9f) << "the load did not finish within 10 s";
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(op->preloadedResources(), 2);  // the scene's sprite and the template's

  // Held back: nothing changes however long the game runs.
  Step(30);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world->Find("Boot"), nullptr);
  EXPECT_EQ(world->Find("House"), nullptr);
  EXPECT_TRUE(LoadJournal() == std::vector<std::string>{"boot:Awake"});

  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(op->result().ok());
  // Single mode: the old scene ended, every old root (the fixture's camera too) is gone.
  EXPECT_EQ(world->Find("Boot"), nullptr);
  EXPECT_EQ(LoadJournal(), (std::vector<std::string>{"boot:Awake", "boot:OnDestroy", "house:Awake"}));
  ASSERT_EQ(world->roots().size(), 2u);
  EXPECT_EQ(world->roots()[0]->name, "Main Camera");
  EXPECT_EQ(world->roots()[1]->name, "House");
  auto* house = world->Find("House")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(house && house->sprite);
  EXPECT_EQ(house->sprite->texture->width, 64);
  GameObject* lamp = world->Find("House/Lamp 1");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->GetComponent<SpriteRenderer>()->sprite, Resources::LoadSprite("Pics/lamp"));
  EXPECT_EQ(SceneManager::PendingCount(), 0);
}

TEST_F(SceneLoadTest, PicturesOfARoomFileAreDecodedByTheLoaderToo) {
  // A room of the house is a template in rooms/; its pictures come in with the scene's.
  WritePng(dir_ / "sprites/Pics/porch.png", 48, 48);
  WriteText(dir_ / "rooms/Porch.json", R"({"name": "Porch", "children": [
      {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "Pics/porch"}]},
      {"template": "Lamp", "name": "Lamp 2"}]})");
  WriteText(dir_ / "scenes/WithRoom.json", R"({"objects": [{"name": "Rooms", "children": [{"template": "Porch"}]}]})");
  auto op = SceneManager::LoadSceneAsync("WithRoom");
  op->allowSceneActivation = false;
  StepUntil([&] { return op->progress() >= 0.9f; });
  ASSERT_FLOAT_EQ(op->progress(), 0.9f) << "the load did not finish within 10 s";
  EXPECT_EQ(op->preloadedResources(), 2);  // the room's picture and that of the template it uses
  op->allowSceneActivation = true;
  Step();
  ASSERT_TRUE(op->isDone());
  for (const std::string& e : op->result().errors) ADD_FAILURE() << e;
  GameObject* bg = world->Find("Rooms/Porch/Background");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->GetComponent<SpriteRenderer>()->sprite, Resources::LoadSprite("Pics/porch"));
  EXPECT_NE(world->Find("Rooms/Porch/Lamp 2"), nullptr);
}

TEST_F(SceneLoadTest, BootRoutineActivatesOneFrameAfterItReadsNinety) {
  auto* probe = MakeBootScene()->GetComponent<LoadProbe>();
  Step();
  probe->StartCoroutine(probe->LoadHeldBack());
  StepUntil([&] { return world->Find("House") != nullptr; });
  ASSERT_NE(world->Find("House"), nullptr);
  ASSERT_GT(LoadProbe::firstLoadedFrame, 0);
  // Read 0.9 in frame F, allowed in F+1, built between F+1 and F+2: the new scene's first
  // frame is F+2.
  ASSERT_EQ(LoadProbe::starts.back().first, "house");
  EXPECT_EQ(LoadProbe::starts.back().second, LoadProbe::firstLoadedFrame + 2);
}

TEST_F(SceneLoadTest, DroppedOperationStillActivatesAndAdditiveKeepsTheOpenScene) {
  MakeBootScene();
  SceneManager::LoadSceneAsync("Next", LoadMode::Additive);  // nobody keeps the operation
  StepUntil([&] { return world->Find("House") != nullptr; });
  EXPECT_NE(world->Find("House"), nullptr);
  EXPECT_NE(world->Find("Boot"), nullptr);
  EXPECT_EQ(SceneManager::PendingCount(), 0);
}

// ==== failures keep the open scene =================================================================

TEST_F(SceneLoadTest, MissingOrBrokenSceneFailsAndKeepsTheOpenScene) {
  struct Case {
    const char* scene;
    const char* logged;
  };
  for (const Case c : {Case{"Nope", "no scene file named 'Nope'"}, Case{"Broken", "is not valid JSON"}}) {
    SCOPED_TRACE(c.scene);
    Log::Clear();
    GameObject* boot = world->Find("Boot") ? world->Find("Boot") : MakeBootScene();
    auto op = SceneManager::LoadSceneAsync(c.scene);
    StepUntil([&] { return op->isDone(); });
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    Step(2);
    EXPECT_EQ(world->Find("Boot"), boot);
    EXPECT_TRUE(Log::Contains(std::string("scene: cannot load '") + c.scene + "'"));
    EXPECT_TRUE(Log::Contains(c.logged));
    EXPECT_EQ(SceneManager::PendingCount(), 0);
  }
}

}  // namespace
}  // namespace casita
