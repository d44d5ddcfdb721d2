// Boot and title menu: the held-back load of the main scene, the splash sound, and the title's
// music, sound switch, parental button and play button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/SplashManager.h"
#include "core/SplashManager2.h"
#include "items/HouseFixture.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Image.h"

namespace casita::test {
namespace {

// ---- boot -----------------------------------------------------------------------------------------

// A held load whose progress follows a script, one value a frame; it notes the frame in which
// activation was allowed.
class ScriptedLoad : public HeldSceneLoad {
 public:
  // The script needs at least one value, because the last one is repeated for every frame past its
  // end.
  explicit ScriptedLoad(std::vector<float> perFrame) : perFrame_(std::move(perFrame)) {}
  float progress() const override {
    // The index is the number of frames since the load was requested, so {0.3, 0.9} gives 0.3 in
    // the starting frame and 0.9 in each later one.
    const int i = World::current()->frame() - startFrame_;
    const float p = perFrame_[std::min<std::size_t>(i, perFrame_.size() - 1)];
    // Only the first ready reading is noted. The field is mutable because reading progress is
    // const in the interface.
    if (p >= 0.9f && firstReadyRead_ < 0) firstReadyRead_ = World::current()->frame();
    return p;
  }
  void SetAllowSceneActivation(bool allow) override {
    // Allowing records the frame, while forbidding sets a flag that is never cleared, so a test
    // can still see after activation that the load was held back first.
    if (allow) allowedAt_ = World::current()->frame();
    else forbidden_ = true;
  }
  int startFrame_ = 0;
  mutable int firstReadyRead_ = -1;
  int allowedAt_ = -1;
  bool forbidden_ = false;
  std::vector<float> perFrame_;
};

class BootTest : public HouseWorld {
 protected:
  // The scene name and sound are filled in through the callback given to Add.
  BootTest() {
    boot = Add<SplashManager2>(Make("Splash"), [this](SplashManager2& s) {
      s.scename = "Main";
      s.sonido = menuMusic;
    });
  }
  // The hook is static and its lambda captures this fixture, so leaving it set would let a later
  // test call into a destroyed object.
  ~BootTest() override { SplashManager2::startLoad = nullptr; }
  // Replaces the engine's loading with a scripted load. The test and the hook share the load, so
  // its notes can be read after the boot code has finished with it.
  std::shared_ptr<ScriptedLoad> Script(std::vector<float> perFrame) {
    auto load = std::make_shared<ScriptedLoad>(std::move(perFrame));
    SplashManager2::startLoad = [this, load](const std::string& name) {
      requested = name;
      // The script starts counting when the load is requested, not when it is written, so steps
      // taken in between use up none of its values.
      load->startFrame_ = world->frame();
      return load;
    };
    return load;
  }
  SplashManager2* boot = nullptr;
  std::string requested;
};

TEST_F(BootTest, ActivationIsAllowedExactlyOneFrameAfterReadyIsFirstRead) {
  // Ready falls on index 4, 1 and 1. The last script jumps from 0.1 to 0.95, so the boot code must
  // test for at least 0.9 and not for equality.
  const std::vector<std::vector<float>> scripts = {
      {0.0f, 0.2f, 0.5f, 0.85f, 0.9f, 0.9f, 0.9f, 0.9f}, {0.3f, 0.9f, 0.9f, 0.9f}, {0.1f, 0.95f, 1.0f, 1.0f}};
  for (const auto& script : scripts) {
    auto load = Script(script);
    boot->LoadScene();
    EXPECT_EQ(requested, "Main");
    EXPECT_TRUE(load->forbidden_);
    // Twelve frames outlast the longest script: ready at index 4 means activation at index 5.
    Step(12);
    ASSERT_GE(load->firstReadyRead_, 0);
    EXPECT_EQ(load->allowedAt_, load->firstReadyRead_ + 1);
  }
}

TEST_F(BootTest, ALoadAlreadyReadyIsAllowedInTheNextFrame) {
  auto load = Script({0.9f});
  Step();
  const int started = world->frame();
  boot->LoadScene();  // the first reading happens in the step that starts the load
  EXPECT_EQ(load->firstReadyRead_, started);
  // Even a load that is ready at its first reading must not be activated in that same frame.
  EXPECT_EQ(load->allowedAt_, -1);
  Step();
  EXPECT_EQ(load->allowedAt_, started + 1);
}

TEST_F(BootTest, SplashSoundPlaysAtFullVolumeAsASceneSound) {
  boot->PlayMusicota();
  EXPECT_EQ(LogCount("AA"), 1);
  EXPECT_EQ(Playing(menuMusic), 1);
  EXPECT_FLOAT_EQ(audio->fxSources().back()->volume, 1);
}

// No script is set here, so startLoad is empty and the real scene loading runs on a small scene
// written to disk.
TEST_F(BootTest, TheEngineLoadReplacesTheBootScene) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("casita-boot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // The stream is a temporary, so the file is flushed and closed before the load starts.
  std::ofstream(dir / "scenes" / "Tiny.json") << R"({"objects": [{"name": "TinyRoot", "children": [{"name": "Leaf"}]}]})";
  // The resource roots outlive this test, so they are saved here and put back at the end. The
  // checks in between are EXPECTs, which let that cleanup run even when they fail.
  const auto roots = Resources::Roots();
  Resources::SetRoots({dir.string()});
  boot->scename = "Tiny";
  boot->LoadScene();
  // Gives up after 300 steps. The short sleep gives the load real time as well as frames.
  for (int i = 0; i < 300 && !world->Find("TinyRoot"); ++i) {
    Step();
    if (!world->Find("TinyRoot")) usleep(1000);
  }
  EXPECT_TRUE(world->Find("TinyRoot/Leaf"));
  EXPECT_FALSE(world->Find("Splash")) << "single mode: the boot scene is gone";
  Resources::SetRoots(roots);
  std::filesystem::remove_all(dir);
}

// ---- title menu -----------------------------------------------------------------------------------

class TitleTest : public HouseWorld {
 protected:
  TitleTest() {
    on = MakeSprite();
    off = MakeSprite();
    GameObject* icon = Make("SoundSwitch");
    image = icon->AddComponent<Image>();
    parental = Make("Parental");
    parental->SetActive(false);
    title = Make("Title");
    // The title stays hidden until a test shows it, so the pictures, switch and panel are all
    // assigned before it is first activated.
    title->SetActive(false);
    splash = title->AddComponent<SplashManager>();
    splash->volOn = on;
    splash->volOff = off;
    splash->volToggle = image;
    splash->parental = parental;
    hud->splashManager = splash;
  }
  // The default of -1 tells a missing setting from a stored 0.
  int Stored() const { return PlayerPrefs::GetInt(GameHudController::PP_audioOnOff__________, -1); }

  std::shared_ptr<Sprite> on, off;
  Image* image = nullptr;
  GameObject* parental = nullptr;
  GameObject* title = nullptr;
  SplashManager* splash = nullptr;
};

TEST_F(TitleTest, ShownItPlaysTheMenuMusicAndShowsTheStoredSwitch) {
  // Only a stored 1 shows the switch as on; 2 and -1 count as off.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, showsOn] : cases) {
    PlayerPrefs::SetInt(GameHudController::PP_audioOnOff__________, stored);
    title->SetActive(true);
    EXPECT_EQ(image->sprite, showsOn ? on : off) << stored;
    // Hiding the title makes the next round's SetActive a real activation, which reads the setting
    // again.
    title->SetActive(false);
  }
  // A missing key differs from any stored value other than 1: it shows on.
  PlayerPrefs::DeleteKey(GameHudController::PP_audioOnOff__________);
  title->SetActive(true);
  EXPECT_EQ(image->sprite, on) << "no stored setting counts as on";
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(audio->musicSource()->clip, menuMusic);
}

TEST_F(TitleTest, TheSoundSwitchPressedTwiceRestoresPictureAndStoredValue) {
  PlayerPrefs::SetInt(GameHudController::PP_audioOnOff__________, 1);
  title->SetActive(true);
  ASSERT_EQ(image->sprite, on);
  // The method is looked up by its name, so renaming it breaks this call at run time and not at
  // compile time.
  InvokeMethod(*splash, "ToggleVolume");  // as the switch's button calls it
  EXPECT_EQ(image->sprite, off);
  EXPECT_EQ(Stored(), 0);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0);
  InvokeMethod(*splash, "ToggleVolume");
  EXPECT_EQ(image->sprite, on);
  EXPECT_EQ(Stored(), 1);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1);
}

TEST_F(TitleTest, ParentalButtonOpensTheParentalPanel) {
  title->SetActive(true);
  InvokeMethod(*splash, "OpenParental");
  EXPECT_TRUE(parental->activeSelf());
}

// This fixture makes no room, so play has no destination: the title stays up and the HUD is given
// no target.
TEST_F(TitleTest, PlayWithoutRoomsDoesNothing) {
  title->SetActive(true);
  Step();
  InvokeMethod(*splash, "PlayGame");
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(hud->to);
}

}  // namespace
}  // namespace casita::test
