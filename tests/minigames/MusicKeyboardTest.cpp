// The music keyboard: a finger sliding over the keys plays each key's note in order with a
// particle at the finger, a key stays silent while locked and plays again once its press
// animation unlocks it, and the house music fades out on opening and comes back on leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/HouseFixture.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MusicMiniGameManager.h"
#include "minigames/OpenMusicGame.h"
#include "minigames/TeclaMusicalScript.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace casita::test {
namespace {

constexpr int kKeys = 5;
constexpr float kKeyWidth = 150;  // canvas units = screen pixels on the reference screen
constexpr float kKeyBottom = 200, kKeyHeight = 500;

// Builds a hidden canvas with five keys side by side over a room whose music is already playing.
// Tests open it, move the pointer from key to key with a Step after each move, and read the result
// from the live sound effects, the particles' parent and the keys' locks.
class MusicKeyboardTest : public HouseWorld {
 protected:
  MusicKeyboardTest() {
    room = MakeRoom("Playroom", true);
    // The music has to be playing before the keyboard opens, or there would be nothing to fade
    // out.
    audio->PlayMusic(gameMusic, 1.0f);
    root = Make("MusicGame");
    root->SetActive(false);
    root->AddComponent<Canvas>()->sortingOrder = 20;
    GameObject* managerGo = Make("Manager", {}, &root->transform());
    particles = &Make("Particles", {}, &root->transform())->transform();
    particleTemplate = world->CreateObject("NoteSpark", &world->templateRoot());
    // Copies of the template live half a second, which is why a wait of 0.6 s finds none left.
    particleTemplate->AddComponent<TimedDestroy>()->lifetime = 0.5f;
    // Three seconds is longer than the tests spend playing, so earlier notes are still live when
    // Played() collects them. Shorter clips could drop out of the counts.
    for (int i = 0; i < kKeys; ++i) notes.push_back(MakeClip("note" + std::to_string(i), 3.0f));
    manager = managerGo->AddComponent<MusicMiniGameManager>();
    manager->zonaPArticulas = particles;
    manager->partiucla = particleTemplate;
    manager->notasClip = notes;
    for (int i = 0; i < kKeys; ++i) {
      GameObject* key = world->CreateObject("Key" + std::to_string(i), &root->transform());
      auto* rt = key->AddComponent<RectTransform>();
      // With anchors and pivot in the lower left corner, anchoredPosition is the key's own lower
      // left corner, which is what KeyLeft assumes.
      rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
      rt->anchoredPosition = {KeyLeft(i), kKeyBottom};
      // Four units are left free between neighbours: key 0 covers x 400 to 546 and key 1 starts at
      // 550.
      rt->sizeDelta = {kKeyWidth - 4, kKeyHeight};
      key->AddComponent<Image>();
      key->AddComponent<Animator>()->controller = "MusicKey";
      auto* tecla = key->AddComponent<TeclaMusicalScript>();
      tecla->notaId = kKeys - 1 - i;  // the keys play the list backwards, so order shows
      keys.push_back(tecla);
    }
  }

  static float KeyLeft(int i) { return 400 + i * kKeyWidth; }
  static Vec2 KeyCentre(int i) { return {KeyLeft(i) + kKeyWidth / 2, kKeyBottom + kKeyHeight / 2}; }

  void Open() {
    root->SetActive(true);
    Step();
  }
  // The clips of the live effects, oldest first.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    // Sources that are gone or hold no clip are passed over.
    for (const auto& s : audio->fxSources())
      if (s && s->clip) out.push_back(s->clip->name);
    return out;
  }

  Room room;
  GameObject* root = nullptr;
  MusicMiniGameManager* manager = nullptr;
  Transform* particles = nullptr;
  GameObject* particleTemplate = nullptr;
  std::vector<std::shared_ptr<AudioClip>> notes;
  std::vector<TeclaMusicalScript*> keys;
};

TEST_F(MusicKeyboardTest, ASlideAcrossFiveKeysPlaysFiveNotesInOrderWithAParticleAtTheFinger) {
  Open();
  PointerDownScreen({KeyCentre(0).x, KeyCentre(0).y});
  Step();
  std::vector<Vec3> fingers{camera->ScreenToWorldPoint({KeyCentre(0).x, KeyCentre(0).y, 0})};
  for (int i = 1; i < kKeys; ++i) {
    // The finger drifts from the centres but stays on the keys: on key 4 it is at x 1115, y 330,
    // inside 1000 to 1146 and 200 to 700. A particle placed at the key's centre would therefore
    // fail the check below.
    const Vec2 at{KeyCentre(i).x + 10.0f * i, KeyCentre(i).y - 30.0f * i};
    PointerMoveScreen(at);
    Step();
    fingers.push_back(camera->ScreenToWorldPoint({at.x, at.y, 0}));
  }
  EXPECT_EQ(Played(), (std::vector<std::string>{"note4", "note3", "note2", "note1", "note0"}));
  ASSERT_EQ(particles->childCount(), kKeys);
  for (int i = 0; i < kKeys; ++i) {
    const Vec3 p = particles->GetChild(i)->position();
    EXPECT_NEAR(p.x, fingers[i].x, 1e-3f) << i;
    EXPECT_NEAR(p.y, fingers[i].y, 1e-3f) << i;
    EXPECT_FLOAT_EQ(p.z, 0.0f) << i;
  }
  for (auto* k : keys) EXPECT_TRUE(k->locked());
  // The particles remove themselves.
  StepSeconds(0.6f);
  EXPECT_EQ(particles->childCount(), 0);
}

TEST_F(MusicKeyboardTest, ALockedKeyStaysSilentAndPlaysAgainOnceItsAnimationUnlocksIt) {
  Open();
  // No press comes first: the pointer entering a key is enough to play it.
  PointerMoveScreen(KeyCentre(2));
  Step();
  PointerMoveScreen(KeyCentre(3));
  Step();
  PointerMoveScreen(KeyCentre(2));  // back within the press animation: still locked
  Step();
  EXPECT_EQ(Played(), (std::vector<std::string>{"note2", "note1"}));
  EXPECT_EQ(particles->childCount(), 2);
  // The press animation's end calls Unlock: entering again plays.
  StepSeconds(0.5f);
  EXPECT_FALSE(keys[2]->locked());
  // The finger has been resting on key 2 while it unlocked, and a note starts on entering, so it
  // must leave for key 1 and come back.
  PointerMoveScreen(KeyCentre(1));
  Step();
  PointerMoveScreen(KeyCentre(2));
  Step();
  const auto played = Played();
  // Stops here on an empty list, since back() on an empty vector is undefined.
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), "note2");
  EXPECT_EQ(std::count(played.begin(), played.end(), "note2"), 2);
}

TEST_F(MusicKeyboardTest, WithoutAnUnlockAKeyPlaysOnce) {
  // With no controller there is no press animation, so nothing calls Unlock for this key. The
  // other keys keep theirs and serve as the comparison.
  keys[0]->gameObject().GetComponent<Animator>()->controller.clear();
  Open();
  for (int round = 0; round < 3; ++round) {
    PointerMoveScreen(KeyCentre(0));
    Step();
    PointerMoveScreen(KeyCentre(1));
    Step();
    // Long enough for key 1 to unlock before the next round.
    StepSeconds(0.5f);
  }
  const auto played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "note4"), 1);  // key 0, never unlocked
  EXPECT_EQ(std::count(played.begin(), played.end(), "note3"), 3);  // key 1, unlocked each time
  EXPECT_TRUE(keys[0]->locked());
}

TEST_F(MusicKeyboardTest, OpeningFadesTheHouseMusicOutAndLeavingStartsItAgain) {
  ASSERT_TRUE(audio->IsMusicPlaying());
  Open();
  // Right after opening the music is still on its way out; the silence is checked once 0.4 s have
  // passed.
  EXPECT_TRUE(audio->changingMusic());
  StepSeconds(0.4f);
  EXPECT_FALSE(audio->IsMusicPlaying());
  manager->LoadMainMenu();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(room.object->activeSelf());
  ASSERT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(audio->musicSource()->clip, gameMusic);
  // Back at the level set in the constructor, so the fade must not leave the volume lowered.
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
}

TEST_F(MusicKeyboardTest, TheInstrumentOpensTheKeyboardOverTheRoom) {
  GameObject* piano = Make("ToyPiano", {-5, -2}, room.items);
  piano->AddComponent<BoxCollider2D>()->size = {1, 1};
  piano->AddComponent<OpenMusicGame>()->musicManager = manager;
  // The press alone opens the keyboard: the checks run while the finger is still down, and the
  // release comes after them.
  PointerDownWorld({-5, -2});
  Step();
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(room.object->activeSelf());
  EXPECT_EQ(MusicMiniGameManager::instance.get(), manager);
  PointerUpWorld({-5, -2});
  Step();
}

TEST_F(MusicKeyboardTest, AKeyWithoutANoteIsSkippedWithALogLine) {
  // There are five notes, 0 to 4, so 9 lies past the end of the list. The key must then make no
  // sound and no particle, and name itself in the log.
  keys[0]->notaId = 9;
  Open();
  PointerMoveScreen(KeyCentre(0));
  Step();
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(particles->childCount(), 0);
  EXPECT_EQ(LogCount("music: key Key0 has no note 9"), 1);
}

}  // namespace
}  // namespace casita::test
