// One step back with the back key from whatever is in front (the rating prompt, a mini-game, the
// character selector, a room; nothing on the title menu or during a fade; the parents' panel and
// an advertisement close themselves), and the tap guard that keeps a tap just after a fade from
// reaching the screen the fade revealed.
#include <gtest/gtest.h>

#include "core/BackKey.h"
#include "core/FadeAnimationFunctions.h"
#include "core/RateController.h"
#include "core/SplashManager.h"
#include "core/TapGuard.h"
#include "items/HouseFixture.h"
#include "minigames/MiniGamePanel.h"
#include "parental/ParentalController.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace casita::test {
namespace {

// A fade overlay: covered at 0.5 s (ChangeLayer), gone at 1 s (Disable).
constexpr const char* kFadeController = R"({"states": [{"name": "Fade", "clip": {"duration": 1.0,
  "events": [{"time": 0.5, "function": "ChangeLayer"}, {"time": 1.0, "function": "Disable"}]}}]})";

// Counts the taps it gets.
struct TapCounter : Behaviour {
  CASITA_COMPONENT(TapCounter)
  int taps = 0;
  void OnClick() override { ++taps; }
};

class PanelKeysTest : public HouseWorld {
 protected:
  PanelKeysTest() {
    fade = Make("Fade");
    fade->SetActive(false);
    fades = fade->AddComponent<FadeAnimationFunctions>();
    fade->AddComponent<Animator>()->controllerJson = kFadeController;
    hud->fade = fade;
    title = Make("Title");
    title->SetActive(false);
    hud->splashManager = title->AddComponent<SplashManager>();
    strip = Make("Strip");
    strip->SetActive(false);
    hud->zonaScrollIconosPersonajes = strip;
    prompt = Make("RatePrompt");
    prompt->SetActive(false);
    rate = prompt->AddComponent<RateController>();
    hud->rate = prompt;
    room = MakeRoom("LivingRoom", true);
    back = Add<BackKey>(Make("BackKey"));
    Step();
  }
  // The back key, as the window delivers it.
  void PressBack() {
    Input::QueueKey(KeyCode::Escape);
    Step();
  }

  GameObject* fade = nullptr;
  FadeAnimationFunctions* fades = nullptr;
  GameObject* title = nullptr;
  GameObject* strip = nullptr;
  GameObject* prompt = nullptr;
  RateController* rate = nullptr;
  Room room;
  BackKey* back = nullptr;
};

TEST_F(PanelKeysTest, FromARoomTheBackKeyGoesToTheTitleThroughTheFade) {
  PressBack();
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_EQ(hud->from.get(), room.object);
  EXPECT_EQ(hud->to.get(), title);
  StepSeconds(1.1f);
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(room.object->activeSelf());
  // On the title menu, and while a fade runs, it does nothing.
  EXPECT_EQ(back->GoBack(), BackKey::Step::Nothing);
  EXPECT_FALSE(fade->activeSelf());
  title->SetActive(false);
  room.object->SetActive(true);
  hud->OpenMainMenu();
  EXPECT_EQ(back->GoBack(), BackKey::Step::Nothing);
}

TEST_F(PanelKeysTest, EachPanelInFrontIsClosedBeforeTheRoomIsLeft) {
  // Everything open at once: the key closes them one press at a time, front first.
  GameObject* game = Make("PaintGame");
  game->SetActive(false);
  game->AddComponent<MiniGamePanel>();  // no close button of its own: closing hides it
  game->SetActive(true);
  hud->cameraStatus = true;
  strip->SetActive(true);
  prompt->SetActive(true);

  struct Expect {
    BackKey::Step step;
    bool prompt, game, selector, fading;
  };
  const Expect steps[] = {
      {BackKey::Step::ClosedRatePrompt, false, true, true, false},
      {BackKey::Step::ClosedMiniGame, false, false, true, false},
      {BackKey::Step::ClosedSelector, false, false, false, false},
      {BackKey::Step::WentToTitle, false, false, false, true},
  };
  for (const Expect& e : steps) {
    SCOPED_TRACE(static_cast<int>(e.step));
    EXPECT_EQ(back->GoBack(), e.step);
    EXPECT_EQ(prompt->activeSelf(), e.prompt);
    EXPECT_EQ(game->activeSelf(), e.game);
    EXPECT_EQ(hud->cameraStatus || strip->activeSelf(), e.selector);
    EXPECT_EQ(fade->activeSelf(), e.fading);
  }
}

TEST_F(PanelKeysTest, AMiniGameClosesAsItsOwnCloseButtonDoes) {
  GameObject* game = Make("PizzaGame");
  game->SetActive(false);
  auto* panel = game->AddComponent<MiniGamePanel>();
  GameObject* exit = Make("Exit", {}, &game->transform());
  auto* button = exit->AddComponent<Button>();
  ButtonCall call;
  call.target = room.object;
  call.method = "NoSuchMethod";
  button->onClick.push_back(call);
  panel->closeButton = button;
  game->SetActive(true);
  // The button's calls run (its own way out: a fade back, cleaning up); the panel is not simply
  // hidden behind its back.
  EXPECT_EQ(back->GoBack(), BackKey::Step::ClosedMiniGame);
  EXPECT_EQ(LogCount("ui: button 'PizzaGame/Exit': no method 'NoSuchMethod' on its target"), 1);
  EXPECT_TRUE(game->activeSelf());
  // A close button that cannot be tapped now keeps the game open.
  button->interactable = false;
  EXPECT_EQ(back->GoBack(), BackKey::Step::ClosedMiniGame);
  EXPECT_TRUE(game->activeSelf());
}

TEST_F(PanelKeysTest, ThePanelsThatReadTheKeyThemselvesAreLeftToIt) {
  GameObject* parental = Make("Parental");
  parental->SetActive(false);
  parental->AddComponent<ParentalController>();
  parental->SetActive(true);
  prompt->SetActive(true);
  EXPECT_EQ(back->GoBack(), BackKey::Step::LeftToItsOwner);
  EXPECT_TRUE(prompt->activeSelf()) << "one press closes one thing: the panel in front";
  EXPECT_FALSE(fade->activeSelf());
}

TEST_F(PanelKeysTest, RateNowOpensTheGateAndOnlyARightYearAsksTheStore) {
  GameObject* gate = Make("Gate");
  gate->SetActive(false);
  auto* pc = gate->AddComponent<ParentalController>();
  rate->gate = gate;
  prompt->SetActive(true);
  rate->AskGate();
  EXPECT_TRUE(gate->activeSelf());
  ASSERT_TRUE(pc->onPassed);
  // Without AndroidRate the review cannot start, and the log says so; the prompt closes.
  pc->onPassed();
  EXPECT_EQ(LogCount("rate: no AndroidRate in the scene; nothing to ask the store"), 1);
  EXPECT_FALSE(prompt->activeSelf());
  // Without a gate, "rate now" leaves nothing.
  prompt->SetActive(true);
  rate->gate = nullptr;
  rate->AskGate();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(LogCount("rate: no AndroidRate in the scene; nothing to ask the store"), 1);
}

TEST_F(PanelKeysTest, ATapJustAfterAFadeIsNotTakenByWhatTheFadeRevealed) {
  GameObject* canvasGo = Make("Canvas");
  canvasGo->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* home = Make("Home", {}, &canvasGo->transform());
  home->AddComponent<RectTransform>()->sizeDelta = {200, 200};  // the screen's centre
  home->AddComponent<Image>();
  auto* taps = home->AddComponent<TapCounter>();
  GameObject* guard = Make("TapGuard");
  guard->SetActive(false);
  guard->AddComponent<Canvas>()->sortingOrder = 101;
  guard->AddComponent<Image>()->color = {0, 0, 0, 0};
  guard->AddComponent<TapGuard>();
  fades->tapGuard = guard;
  const Vec2 centre{Screen::width / 2.0f, Screen::height / 2.0f};
  auto tap = [&] {
    PointerDownScreen(centre);
    Step();
    PointerUpScreen(centre);
    Step();
  };
  tap();
  ASSERT_EQ(taps->taps, 1);
  hud->OpenFromTo(nullptr, nullptr);
  StepSeconds(1.05f);  // the fade is over
  ASSERT_FALSE(fade->activeSelf());
  EXPECT_TRUE(guard->activeSelf());
  tap();
  EXPECT_EQ(taps->taps, 1) << "within half a second of the fade's end";
  StepSeconds(TapGuard::kSeconds);
  EXPECT_FALSE(guard->activeSelf());
  tap();
  EXPECT_EQ(taps->taps, 2) << "after it";
}

// In the house as authored, the back key closes each mini-game the way its own way out does: every
// mini-game root is a MiniGamePanel whose close button is one of its own buttons.
class HouseBackKeyTest : public TestWorld {
 protected:
  HouseBackKeyTest() { PlayerPrefs::OpenInMemory(); }
  ~HouseBackKeyTest() override { PlayerPrefs::OpenInMemory(); }
};

TEST_F(HouseBackKeyTest, EveryMiniGameClosesByItsOwnButton) {
  const LoadResult r = SceneLoader::LoadScene(*world, "Main", LoadMode::Single);
  ASSERT_TRUE(r.errors.empty());
  GameObject* games = world->Find("MiniGames");
  ASSERT_NE(games, nullptr);
  ASSERT_GT(games->transform().childCount(), 0);
  for (Transform* t : games->transform().children()) {
    SCOPED_TRACE(t->gameObject().name);
    const auto* panel = t->gameObject().GetComponent<MiniGamePanel>();
    ASSERT_NE(panel, nullptr) << "the back key finds a mini-game by its MiniGamePanel";
    ASSERT_TRUE(panel->closeButton) << "without one, the back key would only hide it";
    EXPECT_TRUE(panel->closeButton->transform().IsChildOf(t)) << "its own button";
    EXPECT_FALSE(panel->closeButton->onClick.empty());
  }
  EXPECT_NE(world->FindObjectOfType<BackKey>(true), nullptr) << "the main scene reads the back key";
}

}  // namespace
}  // namespace casita::test
