// The parents' house controls: the "Keep the house" switch with its mark, the question before a
// tidy-up, and the tidy-up itself, which puts every item of the house back at its initial place
// (from the floor of another room, a hand, a holder and the bin), sends the characters home and
// rewrites every record; in the parents' area as shipped, the question is answered before any
// other control of the area answers again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/HouseSettings.h"
#include "core/SplashManager.h"
#include "items/HouseFixture.h"
#include "items/PapeleraController.h"
#include "parental/GameTextsContainerParental.h"
#include "parental/ParentalController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace casita::test {
namespace {

constexpr int kFridgeId = 3;

class HouseSettingsTest : public HouseWorld {
 protected:
  HouseSettingsTest() {
    binClip = MakeClip("bin", 0.2f);
    clips->papeleraClip = binClip;
    kitchen = MakeRoom("Kitchen");
    garden = MakeRoom("Garden");
    fridge = MakeHolder("Fridge", {2, -1, 2, 2}, true, kitchen);
    fridge->itemHolderId = kFridgeId;
    GameObject* binObject = Make("Papelera", {-4, -3.2f}, &kitchen.object->transform());
    GameObject* center = Make("Center", {-4, -2.5f, 0}, &binObject->transform());
    Add<PapeleraController>(binObject, [&](PapeleraController& b) {
      b.centerPapelera = &center->transform();
      b.papeleraRange = 0.6f;
    });
    kitchen.controller->zonaPapelera = &binObject->transform();
    GameObject* panel = Make("Panel");
    mark = Make("Mark", {}, &panel->transform());
    confirm = Make("Confirm", {}, &panel->transform());
    panel->SetActive(false);
    settings = Add<HouseSettings>(panel, [&](HouseSettings& s) {
      s.keepMark = mark;
      s.tidyConfirm = confirm;
    });
  }

  void DragTo(ItemController* item, Vec3 to) {
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(to);
    Step();
    PointerUpWorld(to);
    Step(60);
  }

  std::shared_ptr<AudioClip> binClip;
  Room kitchen, garden;
  ItemHolderController* fridge = nullptr;
  HouseSettings* settings = nullptr;
  GameObject* mark = nullptr;
  GameObject* confirm = nullptr;
};

TEST_F(HouseSettingsTest, TheSwitchIsOffUntilTurnedAndItsMarkFollowsIt) {
  settings->gameObject().SetActive(true);
  EXPECT_FALSE(KeepHouseOn());
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_FALSE(confirm->activeSelf());
  settings->ToggleKeepHouse();
  EXPECT_TRUE(KeepHouseOn());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kKeepHouse, 0), 1);
  EXPECT_TRUE(mark->activeSelf());
  settings->ToggleKeepHouse();
  EXPECT_FALSE(KeepHouseOn());
  EXPECT_FALSE(mark->activeSelf());
  // Shown again after being turned on elsewhere (an earlier visit): the mark reads the store.
  SetKeepHouse(true);
  settings->gameObject().SetActive(false);
  settings->gameObject().SetActive(true);
  EXPECT_TRUE(mark->activeSelf());
}

TEST_F(HouseSettingsTest, TheTidyUpAsksFirstAndACancelTouchesNothing) {
  ItemController* cup = MakeItem("Cup", {0, -2.5f}, kitchen.items);
  rooms->FillInitialPlaces();
  kitchen.object->SetActive(true);
  settings->gameObject().SetActive(true);
  Step();
  DragTo(cup, {1, -2.8f});
  const Vec3 moved = cup->transform().position();
  settings->AskTidy();
  EXPECT_TRUE(confirm->activeSelf());
  settings->CancelTidy();
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_NEAR(cup->transform().position().x, moved.x, 1e-4f);
  settings->AskTidy();
  settings->ConfirmTidy();
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_NEAR(cup->transform().position().x, 0, 1e-4f);
}

TEST_F(HouseSettingsTest, TheTidyUpPutsEveryItemBackAndRewritesEveryRecord) {
  SetKeepHouse(true);
  CharController* ana = MakeCharacter("Ana", {-1, -4}, {-1.5f, -1}, kitchen);
  ana->charInfo.charId = 13;
  const Ref<CharController> anaInTheHouse = ana;
  struct Start {
    const char* name;
    Vec3 at;
    bool inFridge;
  };
  const Start starts[] = {
      {"to the floor", {0, -2.5f}, false},
      {"to a hand", {1.5f, -2.5f}, false},
      {"to the bin", {-2.5f, -2.5f}, false},
      {"out of the fridge", {2.5f, -0.5f}, true},
      {"into the fridge", {-3.8f, -2.5f}, false},
      {"left alone", {5, -2.5f}, false},
  };
  std::vector<ItemController*> items;
  for (const Start& s : starts)
    items.push_back(MakeItem(s.name, s.at, s.inFridge ? fridge->zonaItems.get() : kitchen.items));
  rooms->FillInitialPlaces();
  kitchen.object->SetActive(true);
  Step();
  std::vector<Vec3> initial;
  std::vector<Transform*> initialParent;
  for (ItemController* item : items) {
    initial.push_back(item->transform().localPosition());
    initialParent.push_back(item->transform().parent());
  }

  DragTo(items[0], {-0.5f, -2.9f});
  DragTo(items[1], {-1.5f, -1});
  ASSERT_EQ(items[1]->transform().parent(), ana->handJoints[0].get());
  ASSERT_TRUE(PlayerPrefs::HasKey(items[1]->itemSavedData.HeldKey()));
  DragTo(items[3], {0.8f, -2.9f});
  DragTo(items[4], {2.5f, 0.5f});
  ASSERT_EQ(items[4]->transform().parent(), fridge->zonaItems.get());
  PointerDownWorld(items[2]->transform().position());
  Step();
  PointerMoveWorld({-4, -2.5f, 0});
  Step();
  PointerUpWorld({-4, -2.5f, 0});
  Step(2);  // on its way into the bin
  ASSERT_FALSE(rooms->itemsToRecycle.empty());
  const Vec3 scale{1, 1, 1};
  // A record that a stale write left for the one nobody touched.
  PlayerPrefs::SetString(items[5]->itemSavedData.Key(), "7#7#0#0#-1#1");

  HouseSettings::TidyHouse();
  EXPECT_TRUE(rooms->itemsToRecycle.empty());
  StepSeconds(12);  // past the bin's wait: nothing moves again
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(starts[i].name);
    ItemController* item = items[i];
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), initialParent[i]);
    EXPECT_NEAR(item->transform().localPosition().x, initial[i].x, 1e-4f);
    EXPECT_NEAR(item->transform().localPosition().y, initial[i].y, 1e-4f);
    EXPECT_NEAR(item->transform().localScale().x, scale.x, 1e-4f);
    const auto f = Fields(*item);
    ASSERT_EQ(f.size(), 6u);
    EXPECT_NEAR(std::stof(f[0]), initial[i].x, 1e-4f);
    EXPECT_NEAR(std::stof(f[1]), initial[i].y, 1e-4f);
    EXPECT_EQ(f[3], starts[i].inFridge ? "1" : "0");
    EXPECT_EQ(f[4], starts[i].inFridge ? std::to_string(kFridgeId) : "-1");
    EXPECT_EQ(f[5], "0");
    EXPECT_FALSE(PlayerPrefs::HasKey(item->itemSavedData.HeldKey()));
  }
  // Ana went home with the tidy-up, without the item her hand held: an item let go where her
  // hand was lies free in the kitchen.
  EXPECT_FALSE(anaInTheHouse);
  EXPECT_EQ(kitchen.characters->childCount(), 0);
  DragTo(items[0], {-1.5f, -1});
  EXPECT_EQ(items[0]->transform().parent(), kitchen.items);
}

TEST_F(HouseSettingsTest, PlayGoesBackToTheLastRoomOnlyInAKeptHouse) {
  GameObject* title = Make("Title");
  title->SetActive(false);
  auto* splash = Add<SplashManager>(title);
  struct Case {
    const char* name;
    bool keep;
    int lastRoom;  // -1: none stored
    GameObject* expected;
  };
  const Case cases[] = {
      {"off", false, 1, kitchen.object},
      {"on, garden last", true, 1, garden.object},
      {"on, nothing stored", true, -1, kitchen.object},
      {"on, a room that is gone", true, 8, kitchen.object},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetKeepHouse(c.keep);
    if (c.lastRoom >= 0) PlayerPrefs::SetInt(PrefKeys::kLastRoom, c.lastRoom);
    else PlayerPrefs::DeleteKey(PrefKeys::kLastRoom);
    kitchen.object->SetActive(false);
    garden.object->SetActive(false);
    title->SetActive(true);
    Step();
    splash->PlayGame();  // no fade overlay here: the switch is at once
    EXPECT_EQ(hud->to.get(), c.expected);
    EXPECT_TRUE(c.expected->activeSelf());
  }
}

TEST_F(HouseSettingsTest, AKeptHouseRemembersTheRoomThatBecameCurrent) {
  SetKeepHouse(true);
  garden.object->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kLastRoom, -1), 1);
  garden.object->SetActive(false);
  SetKeepHouse(false);
  kitchen.object->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kLastRoom, -1), 1);
}

// ---- the question in the parents' area -----------------------------------------------------------

// The title menu as the game has it (its sound switch at the top right, on a canvas below the
// area's) with the parents' area from its template, opened past the gate.
class TidyQuestionTest : public HouseSettingsTest {
 protected:
  TidyQuestionTest() {
    UrlOpener::RecordInto(&opened);
    Make("Texts")->AddComponent<TextsParental::GameTextsContainerParental>();
    title = Make("Title");
    title->SetActive(false);
    auto* canvas = title->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    canvas->screenMatchMode = CanvasScreenMatchMode::Expand;
    GameObject* sound = Make("SoundSwitch", {}, &title->transform());
    auto* rt = sound->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->anchoredPosition = {-130, -130};
    rt->sizeDelta = {172, 172};
    auto* picture = sound->AddComponent<Image>();
    ButtonCall toggle;
    toggle.target = title;
    toggle.method = "ToggleVolume";
    sound->AddComponent<Button>()->onClick.push_back(toggle);
    GameObject* proto = SceneLoader::GetTemplate(*world, "ParentalPanel");
    EXPECT_NE(proto, nullptr);
    area = world->Instantiate(*proto, &title->transform());
    area->name = "Parental";
    area->GetComponent<ParentalController>()->isAdult = true;
    Add<SplashManager>(title, [&](SplashManager& s) {
      s.parental = area;
      s.volOn = MakeSprite();
      s.volOff = MakeSprite();
      s.volToggle = picture;
    });
    PlayerPrefs::SetInt(GameHudController::PP_audioOnOff__________, 1);
  }
  ~TidyQuestionTest() override { UrlOpener::RecordInto(nullptr); }

  void OpenArea() {
    title->SetActive(true);
    area->SetActive(true);
    Step(3);  // labels resolve, the layout settles
    StepSeconds(0.5f);  // the opening animation
  }
  GameObject* Find(const std::string& path) const {
    Transform* t = title->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  void Tap(Vec2 screen) {
    PointerDownScreen(screen);
    Step();
    PointerUpScreen(screen);
    Step();
  }
  void TapObject(const std::string& path) {
    GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    Tap(go->GetComponent<RectTransform>()->ScreenCenter());
  }
  bool AreaOpen() const { return area->activeSelf(); }
  GameObject* Question() const { return area->GetComponent<HouseSettings>()->tidyConfirm.get(); }
  bool Asking() const { return Question()->activeSelf(); }
  void Answer(const char* button) {
    Tap(Question()->transform().Find(std::string("Box/") + button)->GetComponent<RectTransform>()->ScreenCenter());
  }
  bool InfoClosing() const { return Find("Parental/Info")->GetComponent<Animator>()->IsInState("Closing"); }
  int SoundStored() const { return PlayerPrefs::GetInt(GameHudController::PP_audioOnOff__________, -1); }

  std::vector<std::string> opened;
  GameObject* title = nullptr;
  GameObject* area = nullptr;
};

TEST_F(TidyQuestionTest, WhileTheQuestionShowsNoOtherControlOfTheAreaAnswers) {
  ItemController* cup = MakeItem("Cup", {0, -2.5f}, kitchen.items);
  rooms->FillInitialPlaces();
  kitchen.object->SetActive(true);
  Step();
  DragTo(cup, {1, -2.8f});
  const float moved = cup->transform().position().x;
  OpenArea();
  ASSERT_TRUE(Find("Parental/Info")->activeSelf());
  const std::string content = "Parental/Info/ContentArea/Content/";
  TapObject(content + "House/Tidy");
  ASSERT_TRUE(Asking());

  // Every other control of the area, and the title's sound switch under it.
  const char* controls[] = {
      "Parental/Info/Close", "SoundSwitch", "Parental/Backdrop",
      "Parental/Info/ContentArea/Content/House/Keep", "Parental/Info/ContentArea/Content/House/Tidy",
      "Parental/Info/ContentArea/Content/Store/Rate", "Parental/Info/ContentArea/Content/Store/MoreApps",
      "Parental/Info/ContentArea/Content/Web/WebSite", "Parental/Info/ContentArea/Content/Web/Privacy",
      "Parental/Info/ContentArea/Content/Social/Twitter", "Parental/Info/ContentArea/Content/Social/Facebook",
      "Parental/Info/ContentArea/Content/Social/Instagram", "Parental/Info/ContentArea/Content/Links",
  };
  const Rect box = Question()->transform().Find("Box")->GetComponent<RectTransform>()->ScreenRect();
  for (const char* control : controls) {
    SCOPED_TRACE(control);
    // A point of the control beside the question's box (the box's own buttons answer it).
    const Rect r = Find(control)->GetComponent<RectTransform>()->ScreenRect();
    std::optional<Vec2> at;
    for (int i = 1; i < 8 && !at; ++i)
      for (int j = 1; j < 8 && !at; ++j) {
        const Vec2 p{r.x + r.width * i / 8, r.y + r.height * j / 8};
        if (!box.Contains(p)) at = p;
      }
    if (!at) continue;  // wholly under the box: nothing reaches it
    Tap(*at);
    StepSeconds(0.3f);  // longer than the area's closing
    EXPECT_TRUE(AreaOpen());
    EXPECT_FALSE(InfoClosing());
    EXPECT_TRUE(Asking()) << "the question is still waiting for its answer";
    EXPECT_FALSE(KeepHouseOn());
    EXPECT_EQ(SoundStored(), 1);
    EXPECT_TRUE(opened.empty()) << opened.front();
    opened.clear();
  }
  EXPECT_NEAR(cup->transform().position().x, moved, 1e-4f) << "nothing tidied yet";

  // The back key answers the question, not the area; so do its own two buttons.
  Input::QueueKey(KeyCode::Escape);
  Step();
  StepSeconds(0.3f);
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(AreaOpen());
  TapObject(content + "House/Tidy");
  Answer("No");
  EXPECT_FALSE(Asking());
  EXPECT_NEAR(cup->transform().position().x, moved, 1e-4f);
  TapObject(content + "House/Tidy");
  Answer("Yes");
  EXPECT_FALSE(Asking());
  EXPECT_NEAR(cup->transform().position().x, 0, 1e-4f) << "the cup is back in its place";

  // Answered, the area's controls answer again.
  TapObject(content + "House/Keep");
  EXPECT_TRUE(KeepHouseOn());
  TapObject(content + "Web/Privacy");
  EXPECT_EQ(opened.size(), 1u);
  TapObject("Parental/Info/Close");
  StepSeconds(0.3f);
  EXPECT_FALSE(AreaOpen());
  OpenArea();
  TapObject("SoundSwitch");  // the area's backdrop lies over the switch: a tap there closes the area
  StepSeconds(0.3f);
  EXPECT_FALSE(AreaOpen());
  EXPECT_EQ(SoundStored(), 1);
  TapObject("SoundSwitch");
  EXPECT_EQ(SoundStored(), 0) << "with the area closed the switch answers";
}

TEST_F(TidyQuestionTest, TheBackKeyClosesTheAreaOnceTheQuestionIsAnswered) {
  OpenArea();
  TapObject("Parental/Info/ContentArea/Content/House/Tidy");
  ASSERT_TRUE(Asking());
  Input::QueueKey(KeyCode::Escape);
  Step();
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(InfoClosing());
  Input::QueueKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(InfoClosing());
  StepSeconds(0.3f);
  EXPECT_FALSE(AreaOpen());
  OpenArea();
  EXPECT_FALSE(Asking()) << "a reopened area asks nothing";
}

}  // namespace
}  // namespace casita::test
