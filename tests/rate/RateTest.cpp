// The rating prompt: the timer that lets the first warp after six minutes show it once in the
// app's life (every other warp offers an interstitial), the prompt's buttons (template
// "RatePanel"; "rate now" goes through the parents' year-of-birth gate), and the review request
// with the store page as its fallback.
#include <gtest/gtest.h>

#include "ads/SimulatedAdsFixture.h"
#include "core/AndroidRate.h"
#include "core/GameHudController.h"
#include "core/RateSystem.h"
#include "common/OutboundLinks.h"
#include "platform/assets/SceneLoader.h"
#include "platform/services/SimulatedReviewService.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace casita::test {
namespace {

// Plays the rating prompt through as a user would, with taps on an instance of the "RatePanel"
// template. A warp opens the prompt once the HUD's timer has run out, "Card/Yes" opens the gate,
// four digits answer it, and a passed gate leads to the simulated review service or, on an error,
// to the store page. The outcome is read from the log, PlayerPrefs, the service's counters and the
// addresses recorded in opened. The recorder and the service are static, so the fixture resets
// them before and after each test.
const std::string kStorePage = std::string(OutboundLinks::kStoreAppDetails) + DeviceInfo::kPackageIdentifier;

class RateTest : public SimulatedAdsWorld {
 protected:
  RateTest() {
    UrlOpener::RecordInto(&opened);
    SimulatedReviewService::Reset();
    GameObject* ui = Make("UI");
    ui->AddComponent<Canvas>();
    GameObject* proto = SceneLoader::GetTemplate(*world, "RatePanel");
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_NE(proto, nullptr);
    panel = world->Instantiate(*proto);
    prompt = &panel->transform().Find("Prompt")->gameObject();
    gate = &panel->transform().Find("Gate")->gameObject();
    ads = MakeAds([](Ads& a) { a.logVerbose = false; });
    Make("Rate")->AddComponent<AndroidRate>();
    // Comes after the prompt has been looked up, because MakeHud hands it to the HUD.
    MakeHud();
  }
  ~RateTest() override {
    // The recorder points at a member of this fixture and must let go before that member is
    // destroyed.
    UrlOpener::RecordInto(nullptr);
    SimulatedReviewService::Reset();
  }

  // Replaces the HUD, which stands in for a restart of the game: the new one starts its own timer
  // and reads the stored flag again. Anything it should find in PlayerPrefs has to be there before
  // this call.
  void MakeHud() {
    if (hud) world->Destroy(&hud->gameObject());
    GameObject* go = Make("Hud");
    hud = Add<GameHudController>(go, [&](GameHudController& h) { h.rate = prompt; });
  }
  void Warp() { OfferRatingOrInterstitial(); }
  // Presses and releases at the button's centre on the screen, with a frame after each so that the
  // UI handles them one at a time. The path is looked up below the prompt unless another root is
  // given, as for the gate's keys.
  void Tap(const std::string& button, GameObject* under = nullptr) {
    const Vec2 at =
        (under ? under : prompt)->transform().Find(button)->gameObject().GetComponent<RectTransform>()->ScreenCenter();
    PointerDownScreen(at);
    Step();
    PointerUpScreen(at);
    Step();
  }
  void ShowPrompt() {
    StepSeconds(hud->timeToRate + 1);
    Warp();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(prompt->activeSelf());
    Step(30);  // its opening animation
  }

  // "Rate now", then a grown-up's year of birth on the gate.
  void RateNowAsAGrownUp() {
    Tap("Card/Yes");
    Step(15);  // the gate's opening
    ASSERT_TRUE(gate->activeSelf()) << "rate now opens the gate";
    EXPECT_EQ(SimulatedReviewService::requests, 0) << "nothing asks the store before the gate is passed";
    // 1980. The fourth digit completes the answer; there is no key to confirm it.
    for (const char* key : {"Numeros/Key1", "Numeros/Key9", "Numeros/Key8", "Numeros/Key0"}) Tap(key, gate);
  }

  std::vector<std::string> opened;
  GameObject* panel = nullptr;
  GameObject* prompt = nullptr;
  GameObject* gate = nullptr;
  Ads* ads = nullptr;
  GameHudController* hud = nullptr;
};

TEST_F(RateTest, AWarpBeforeSixMinutesOffersAnInterstitialAndTheFirstOneAfterShowsThePromptOnce) {
  ASSERT_EQ(hud->timeToRate, 360);
  // StepUntil goes to a point in time, while StepSeconds adds to the current one.
  StepUntil(359);
  Warp();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(LogCount("RAteShownOrNotREady"), 1);
  EXPECT_EQ(LogCount("No Rate show inter"), 1);
  EXPECT_EQ(platform->interstitialsShown(), 1);
  // The flag is stored when the prompt shows, not when a warp merely asks for it.
  EXPECT_FALSE(PlayerPrefs::HasKey("RateAppeared"));

  StepUntil(361);
  Warp();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(LogCount("ShowRate"), 1);
  EXPECT_EQ(LogCount("No Rate show inter"), 1);  // no interstitial on this warp
  EXPECT_EQ(PlayerPrefs::GetInt("RateAppeared", 0), 1);

  StepUntil(500);
  Warp();
  EXPECT_EQ(LogCount("ShowRate"), 1);
  EXPECT_EQ(LogCount("No Rate show inter"), 2);
  EXPECT_EQ(platform->interstitialsShown(), 2);
}

TEST_F(RateTest, OnceShownThePromptNeverShowsAgainAfterARestart) {
  UsePrefsFile();
  // The fixture's HUD was made before the prefs file was in use, so a new one takes its place.
  MakeHud();
  ShowPrompt();
  // The flag must have reached the file before it is reopened, or the restart would not find it.
  ASSERT_TRUE(PlayerPrefs::WaitUntilDurable());
  // ShowPrompt left the prompt open, and the check after the restart needs it hidden beforehand.
  prompt->SetActive(false);

  ReopenPrefs();  // the game starts again: a new HUD reads the stored flag
  MakeHud();
  EXPECT_TRUE(hud->rateShown);
  StepSeconds(hud->timeToRate + 60);
  Warp();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(LogCount("ShowRate"), 1);
}

TEST_F(RateTest, TheTimerStartsWithTheHud) {
  StepSeconds(300);
  MakeHud();  // made at 300 s: its six minutes end at 660 s
  StepUntil(659);
  // A timer counting from the start of the game would have run out at 360 s and shown the prompt
  // here.
  Warp();
  EXPECT_FALSE(prompt->activeSelf());
  StepUntil(661);
  Warp();
  EXPECT_TRUE(prompt->activeSelf());
}

TEST_F(RateTest, NotNowPlaysTheClosingAndHidesThePrompt) {
  ShowPrompt();
  Tap("Card/No");
  // Still visible after the tap's two frames, because the closing animation plays before the
  // prompt is hidden.
  EXPECT_TRUE(prompt->activeSelf());
  StepSeconds(0.3f);
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(SimulatedReviewService::requests, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateTest, TheReviewFlowAndItsFallbackToTheStorePage) {
  struct Case {
    const char* name;
    ReviewErrorCode requestError, launchError;
    int launches;
    std::vector<std::string> opened;
    const char* logLine;  // nullptr: no error line
  };
  // A failed request does not get as far as a launch, while a failed launch still counts as one.
  // Both end at the store page.
  const Case cases[] = {
      {"the store takes the flow", ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, {}, nullptr},
      {"the request fails", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, 0, {kStorePage},
       "Android Request flow operation error: PlayStoreNotFound"},
      {"the launch fails", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, 1, {kStorePage},
       "Android Request launch operation error: ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedReviewService::Reset();
    SimulatedReviewService::config.requestError = c.requestError;
    SimulatedReviewService::config.launchError = c.launchError;
    opened.clear();
    Log::Clear();
    // The previous case stored the flag, which would keep the prompt from showing. It has to go
    // before MakeHud, since the HUD reads it when it is made.
    PlayerPrefs::DeleteAll();
    MakeHud();
    ShowPrompt();
    RateNowAsAGrownUp();
    StepSeconds(3);
    EXPECT_EQ(SimulatedReviewService::requests, 1);
    EXPECT_EQ(SimulatedReviewService::launches, c.launches);
    EXPECT_EQ(opened, c.opened);
    if (c.logLine) {
      EXPECT_EQ(LogCount(c.logLine), 1);
    }
    // Without an expected error line, no line of this kind may appear at all.
    EXPECT_FALSE(Log::Contains("Android Request") && !c.logLine);
    EXPECT_EQ(AndroidRate::Instance->androidRateRequested, c.logLine != nullptr);
    EXPECT_FALSE(prompt->activeSelf()) << "a passed gate closes the prompt too";
    EXPECT_FALSE(gate->activeSelf());
  }
}

TEST_F(RateTest, AChildsGuessAtTheGateAsksTheStoreNothing) {
  ShowPrompt();
  Tap("Card/Yes");
  Step(15);
  ASSERT_TRUE(gate->activeSelf());
  // The year 2020, which the gate turns down.
  for (const char* key : {"Numeros/Key2", "Numeros/Key0", "Numeros/Key2", "Numeros/Key0"}) Tap(key, gate);
  StepSeconds(3);
  EXPECT_FALSE(gate->activeSelf()) << "a wrong year closes the gate";
  EXPECT_TRUE(prompt->activeSelf()) << "and leaves the card";
  EXPECT_EQ(SimulatedReviewService::requests, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateTest, ASecondRequesterRemovesItselfBeforeItsFirstFrame) {
  // Lets the fixture's own AndroidRate become the Instance before a second one appears.
  Step();
  AndroidRate* first = AndroidRate::Instance.get();
  ASSERT_NE(first, nullptr);
  GameObject* extra = Make("Extra");
  extra->AddComponent<AndroidRate>();
  Step(2);
  EXPECT_EQ(AndroidRate::Instance.get(), first);
  // The component is gone, but the object that carried it stays.
  EXPECT_EQ(extra->GetComponent<AndroidRate>(), nullptr);
}

}  // namespace
}  // namespace casita::test
