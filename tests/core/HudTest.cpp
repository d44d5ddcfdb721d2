// The game HUD: character records at creation, panel switches through the fade overlay and its
// animation hooks, the selector panel's view, and the event hub.
#include <gtest/gtest.h>

#include "core/FadeAnimationFunctions.h"
#include "core/SplashManager.h"
#include "items/HouseFixture.h"
#include "platform/anim/Animator.h"

namespace casita::test {
namespace {

// Counts how often its object was enabled.
struct EnableCounter : Behaviour {
  CASITA_COMPONENT(EnableCounter)
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// A fade overlay: covered at 0.5 s (ChangeLayer), gone at 1 s (Disable).
constexpr const char* kFadeController = R"({"states": [{"name": "Fade", "clip": {"duration": 1.0,
  "events": [{"time": 0.5, "function": "ChangeLayer"}, {"time": 1.0, "function": "Disable"}]}}]})";

// A title screen and three rooms stand around the fixture's HUD, with a one-second fade clip
// driving each switch. Every test starts with the title active and the overlay inactive, and the
// rooms must start inactive too: the two-warp test relies on room 1 never having been enabled.
class HudTest : public HouseWorld {
 protected:
  HudTest() {
    fade = Make("Fade");
    fade->SetActive(false);
    fade->AddComponent<FadeAnimationFunctions>();
    fade->AddComponent<Animator>()->controllerJson = kFadeController;
    hud->fade = fade;
    title = Make("Title");
    // The title stays inactive while its component is added and becomes active only after the HUD
    // points to that component, so enabling it finds both ends connected.
    title->SetActive(false);
    splash = title->AddComponent<SplashManager>();
    hud->splashManager = splash;
    title->SetActive(true);
    for (const char* name : {"LivingRoom", "Kitchen", "Bathroom"}) {
      house.push_back(MakeRoom(name));
      // Counters are pushed in step with the rooms, so counters[1] counts the enables of house[1].
      counters.push_back(house.back().object->AddComponent<EnableCounter>());
    }
    Step();  // the room manager registers
  }
  bool Active(const Room& r) const { return r.object->activeSelf(); }

  GameObject* fade = nullptr;
  GameObject* title = nullptr;
  SplashManager* splash = nullptr;
  std::vector<Room> house;
  std::vector<EnableCounter*> counters;
};

// ---- creation ----------------------------------------------------------------------------------

class HudCreation : public TestWorld {
 protected:
  // The store is reopened before and after each test, so a value set by one, such as RateAppeared,
  // can't reach the next, which expects rateShown to be false.
  HudCreation() { PlayerPrefs::OpenInMemory(); }
  ~HudCreation() override { PlayerPrefs::OpenInMemory(); }
};

TEST_F(HudCreation, NumbersTheRecordsAndRestoresStoredLooks) {
  // The key ends in the record's index and the parts are hair, clothes and face in that order:
  // "10#7#2" gives record 3 hairId 10, attachedClothes 7 and faceType 2.
  PlayerPrefs::SetString("CharacterPP3", "10#7#2");
  PlayerPrefs::SetString("CharacterPP14", "1#2#3#99");  // further parts ignored
  PlayerPrefs::SetString("CharacterPP5", "10#7");       // too short: scene values stay
  PlayerPrefs::SetString("CharacterPP6", "a#7#2");      // not numbers: scene values stay
  PlayerPrefs::SetInt("RateAppeared", 1);
  // The clock is moved off zero before creation, so rateStartTime can only match by being read
  // from it.
  Time::time = 12.5f;
  GameObject* go = world->CreateObject("HUD");
  // The object is inactive while the records are filled in; activating it later runs the
  // controller's start-up, which numbers them and applies the stored looks.
  go->SetActive(false);
  auto* hud = go->AddComponent<GameHudController>();
  // Id 99 and type Baby are wrong for every record, so both must be overwritten, while 4, 5 and 6
  // are the scene values that survive where no usable text is stored.
  hud->chararacters.assign(24, Chararacter(99, 1, 4, 5, 6, CharType::Baby));
  go->SetActive(true);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(hud->chararacters[i].charId, i);
    EXPECT_EQ(hud->chararacters[i].charType, i <= 11 ? CharType::Adult : CharType::Young) << i;
  }
  EXPECT_EQ(hud->chararacters[3].hairId, 10);
  EXPECT_EQ(hud->chararacters[3].attachedClothes, 7);
  EXPECT_EQ(hud->chararacters[3].faceType, 2);
  EXPECT_EQ(hud->chararacters[14].hairId, 1);
  EXPECT_EQ(hud->chararacters[14].faceType, 3);
  // Record 0 has no stored text at all. Record 6 keeps even its clothes, although the 7 in "a#7#2"
  // is a number: a text is applied whole or not at all.
  for (int kept : {0, 5, 6}) {
    EXPECT_EQ(hud->chararacters[kept].hairId, 4) << kept;
    EXPECT_EQ(hud->chararacters[kept].attachedClothes, 5) << kept;
    EXPECT_EQ(hud->chararacters[kept].faceType, 6) << kept;
  }
  EXPECT_TRUE(hud->rateShown);
  EXPECT_FLOAT_EQ(hud->rateStartTime, 12.5f);
  EXPECT_EQ(GameHudController::Instance.get(), hud);
}

TEST_F(HudCreation, TooFewRecordsAreNumberedAsFarAsTheyGo) {
  GameObject* go = world->CreateObject("HUD");
  go->SetActive(false);
  auto* hud = go->AddComponent<GameHudController>();
  hud->chararacters.resize(3);
  go->SetActive(true);
  EXPECT_EQ(hud->chararacters[2].charId, 2);
  EXPECT_FALSE(hud->rateShown);
  EXPECT_TRUE(Log::Contains("24 expected"));
}

// ---- the fade ----------------------------------------------------------------------------------

TEST_F(HudTest, PlayFadesFromTheTitleIntoTheFirstRoom) {
  splash->PlayGame();
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_EQ(hud->from.get(), title);
  EXPECT_EQ(hud->to.get(), house[0].object);
  // At 0.4 s the clip is short of its event at 0.5 s. The next step reaches 0.6 s, past the swap,
  // and the last one 1.1 s, past the Disable event at 1 s.
  StepSeconds(0.4f);
  EXPECT_TRUE(title->activeSelf()) << "nothing changes before the cover is complete";
  StepSeconds(0.2f);
  EXPECT_FALSE(title->activeSelf());
  EXPECT_TRUE(Active(house[0]));
  EXPECT_EQ(hud->currentRoom.get(), house[0].controller);
  EXPECT_EQ(hud->zonaSpawnInGameItems.get(), house[0].items);
  EXPECT_EQ(hud->zonaFloorAnchor.get(), house[0].floor);
  EXPECT_TRUE(fade->activeSelf());
  StepSeconds(0.5f);
  EXPECT_FALSE(fade->activeSelf()) << "the overlay switches itself off at its end";
}

TEST_F(HudTest, TwoWarpsBeforeTheMidpointEndInTheSecondRoom) {
  // The room is activated directly, without a fade, to serve as the one being left.
  house[0].object->SetActive(true);
  rooms->WarpTo(1);
  StepSeconds(0.2f);
  rooms->WarpTo(2);
  // This ends 1.4 s after the first warp, enough even if the second warp restarted the clip at 0.2
  // s, since it would then finish at 1.2 s.
  StepSeconds(1.2f);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_FALSE(Active(house[0]));
  EXPECT_FALSE(Active(house[1]));
  EXPECT_TRUE(Active(house[2]));
  EXPECT_EQ(counters[1]->enables, 0) << "the first request is never shown";
  EXPECT_EQ(hud->currentRoom.get(), house[2].controller);
}

TEST_F(HudTest, AWarpAfterTheMidpointIsLost) {
  house[0].object->SetActive(true);
  rooms->WarpTo(1);
  // 0.7 s lies between the swap at 0.5 s and the end at 1 s, so the overlay is still active when
  // the next warp arrives.
  StepSeconds(0.7f);
  ASSERT_TRUE(Active(house[1]));
  rooms->WarpTo(2);
  // The clock is now at 1.2 s. The overlay being gone shows that the late warp did not restart the
  // clip, which would otherwise run until 1.7 s.
  StepSeconds(0.5f);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_TRUE(Active(house[1]));
  EXPECT_FALSE(Active(house[2]));
  EXPECT_EQ(hud->to.get(), house[2].object) << "the request stays noted until the next one";
  // The next switch plays the overlay from its start and carries out the newest request.
  rooms->WarpTo(0);
  StepSeconds(1.1f);
  EXPECT_TRUE(Active(house[0]));
  EXPECT_FALSE(Active(house[1]));
}

TEST_F(HudTest, TheMidpointSilencesNewEffectsForHalfASecond) {
  house[0].object->SetActive(true);
  rooms->WarpTo(1);
  while (!Active(house[1])) Step();
  // The loop above stops in the first frame that shows the new room, so the silence is timed from
  // the swap: still refused after 0.4 s, accepted after 0.55 s.
  EXPECT_FALSE(audio->PlaySound(pick, 1, true));
  StepSeconds(0.4f);
  EXPECT_FALSE(audio->PlaySound(pick, 1, true));
  StepSeconds(0.15f);
  EXPECT_TRUE(audio->PlaySound(pick, 1, true));
}

TEST_F(HudTest, AMiniGameOpensOverTheRoomWithoutTouchingItsZones) {
  house[1].object->SetActive(true);
  GameObject* minigame = Make("PaintBoard");
  minigame->SetActive(false);
  hud->OpenFromMinigame(minigame);
  StepSeconds(1.1f);
  EXPECT_TRUE(minigame->activeSelf());
  EXPECT_TRUE(Active(house[1]));
  // No switch ever led to this room; activating it was enough to make it current and hand over its
  // items zone, and opening the mini game must leave both as they were.
  EXPECT_EQ(hud->currentRoom.get(), house[1].controller);
  EXPECT_EQ(hud->zonaSpawnInGameItems.get(), house[1].items);
}

TEST_F(HudTest, BackToTheMenuAndPlayAgainEntersTheFirstRoom) {
  title->SetActive(false);
  house[2].object->SetActive(true);
  hud->OpenMainMenu();
  StepSeconds(1.1f);
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(Active(house[2]));
  EXPECT_EQ(hud->currentRoom.get(), house[2].controller) << "hiding a room does not clear it";
  // Play leads to the first room, even though currentRoom still points to the third.
  splash->PlayGame();
  StepSeconds(1.1f);
  EXPECT_TRUE(Active(house[0]));
  EXPECT_FALSE(Active(house[2]));
  EXPECT_FALSE(title->activeSelf());
}

TEST_F(HudTest, WithoutAnOverlayTheSwitchHappensAtOnce) {
  // With no clip to raise ChangeLayer, the swap has to happen inside PlayGame itself, so the
  // checks follow without a step.
  hud->fade = nullptr;
  splash->PlayGame();
  EXPECT_FALSE(title->activeSelf());
  EXPECT_TRUE(Active(house[0]));
}

// ---- selector panel ------------------------------------------------------------------------------

TEST_F(HudTest, SelectorButtonsToggleEachOnTheirOwnAndTwiceRestores) {
  GameObject* strip = Make("Strip");
  GameObject* home = Make("Home");
  // The two objects start in opposite states, so a call that gave both the same state would fail;
  // each has to flip its own.
  home->SetActive(false);
  hud->zonaScrollIconosPersonajes = strip;
  hud->buttonHome = home;
  hud->OpenCloseCharSelector();
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_TRUE(home->activeSelf());
  hud->OpenCloseCharSelector();
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_FALSE(home->activeSelf());
}

TEST_F(HudTest, CloseCameraTakesThePanelOutOfView) {
  GameObject* panel = Make("Selector");
  auto* anim = panel->AddComponent<Animator>();
  anim->controllerJson = R"({"parameters": [{"name": "open", "type": "bool"}], "states": [{"name": "Idle"}]})";
  Step();
  anim->SetBool("open", true);
  hud->cameraAnim = anim;
  // Parameter and flag both start true, so finding them false afterwards is the work of
  // CloseCamera.
  hud->cameraStatus = true;
  hud->CloseCamera();
  EXPECT_FALSE(anim->GetBool("open"));
  EXPECT_FALSE(hud->cameraStatus);
}

// ---- event hub -----------------------------------------------------------------------------------

TEST_F(HudTest, HubStartsWithItsOwnHandlersAndRaisesInOrder) {
  EXPECT_EQ(EventManager::Instance.get(), events);
  EXPECT_EQ(events->SitOnChair.size(), 1u);
  EXPECT_EQ(events->UnlinkFromChair.size(), 1u);
  EXPECT_EQ(events->CreateClothInWardobe.size(), 0u);
  events->UnlinkFromChair.Raise(&hud->transform());  // only the hub's own handler
  events->CreateClothInWardobe.Raise();             // nobody listens: nothing happens

  std::vector<std::string> calls;
  Transform* seat = &Make("Seat")->transform();
  Transform* sitter = &Make("Sitter")->transform();
  // The token is declared ahead of the first handler, which captures it by reference, because its
  // value is known only once the second handler has been added.
  GameEvent<Transform*, Transform*>::Token second = 0;
  events->SitOnChair.Add([&](Transform* c, Transform* s) {
    calls.push_back("bed " + c->gameObject().name + " " + s->gameObject().name);
    events->SitOnChair.Remove(second);  // removing during a raise: this raise still calls it
  });
  second = events->SitOnChair.Add([&](Transform*, Transform*) { calls.push_back("slide"); });
  events->SitOnChair.Raise(seat, sitter);
  // The second raise no longer reaches "slide", which leaves three entries in total. The first
  // handler removes the same token again here, so a repeated removal must do no harm.
  events->SitOnChair.Raise(seat, sitter);
  EXPECT_EQ(calls, (std::vector<std::string>{"bed Seat Sitter", "slide", "bed Seat Sitter"}));
}

}  // namespace
}  // namespace casita::test
