// The parental panel as shipped (template "ParentalPanel"), driven by taps on its own buttons:
// the year-of-birth gate and its age bounds, closing, reopening after passing, the back key, the
// outbound buttons, and the links of its rich text (hover colour, taps on and between links).
#include <gtest/gtest.h>

#include "ParentalFixture.h"
#include "parental/OpenHyperlinks.h"
#include "common/OutboundLinks.h"
#include "parental/ParentalController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/Input.h"

namespace casita::test {
namespace {

constexpr int kThisYear = 2025;  // the fixture's date

class GateTest : public ParentalWorld {
 protected:
  GateTest() {
    MakeContainer();
    GameObject* proto = SceneLoader::GetTemplate(*world, "ParentalPanel");
    EXPECT_NE(proto, nullptr);
    panel = world->Instantiate(*proto);
    parental = panel->GetComponent<ParentalController>();
    Open();
  }

  void Open() {
    panel->SetActive(true);
    Step(3);  // labels resolve, the layout settles
  }
  GameObject* Find(const std::string& path) const { return panel->transform().Find(path) ? &panel->transform().Find(path)->gameObject() : nullptr; }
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
  void Type(const std::string& digits) {
    for (char d : digits) TapObject(std::string("Numeros/Key") + d);
  }
  void TypeYearForAge(int age) { Type(std::to_string(kThisYear - age)); }
  bool PanelOpen() const { return panel->activeSelf(); }
  bool InfoShown() const { return Find("Info")->activeSelf(); }
  std::string Typed() const { return parental->solution->text; }

  GameObject* panel = nullptr;
  ParentalController* parental = nullptr;
};

TEST_F(GateTest, ExactlyTheLowestAndTheHighestAgePass) {
  ASSERT_EQ(parental->lowestAdultAge, 18);
  ASSERT_EQ(parental->highestAdultAge, 100);
  for (int age : {18, 100}) {
    SCOPED_TRACE(age);
    parental->isAdult = false;
    panel->SetActive(false);
    Open();
    ASSERT_FALSE(InfoShown());
    TypeYearForAge(age);
    StepSeconds(0.5f);
    EXPECT_TRUE(parental->isAdult);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(InfoShown());
  }
}

TEST_F(GateTest, AWrongYearClosesThePanelOnTheFourthDigit) {
  struct Case {
    const char* name;
    std::string year;
  };
  const Case cases[] = {
      {"one below the lowest age", std::to_string(kThisYear - 17)},
      {"one above the highest age", std::to_string(kThisYear - 101)},
      {"a year in the future", std::to_string(kThisYear + 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->SetActive(false);
    Open();
    Type(c.year.substr(0, 3));
    StepSeconds(0.5f);
    EXPECT_TRUE(PanelOpen()) << "three digits must not decide";
    EXPECT_EQ(Typed(), c.year.substr(0, 3));
    Type(c.year.substr(3));
    EXPECT_TRUE(PanelOpen()) << "the closing animation plays first";
    StepSeconds(0.25f);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(parental->isAdult);
  }
}

TEST_F(GateTest, ThreeDigitsDoNothing) {
  Type("198");
  StepSeconds(1);
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(Find("Numeros")->activeSelf());
  EXPECT_FALSE(InfoShown());
  EXPECT_EQ(Typed(), "198");
}

TEST_F(GateTest, SpacesAreIgnoredAPlaceholderWaitsAndAnUnreadableEntryIsAWrongYear) {
  parental->solution->text = "1 9 8";
  parental->PutChar(5);  // "1985" once the spaces go
  EXPECT_TRUE(parental->isAdult);

  parental->isAdult = false;
  panel->SetActive(false);
  Open();
  parental->solution->text = "19_";
  parental->PutChar(8);  // "19_8" is not finished
  StepSeconds(0.5f);
  EXPECT_TRUE(PanelOpen());

  parental->solution->text = "x12";
  parental->PutChar(3);
  StepSeconds(0.25f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(parental->isAdult);
}

TEST_F(GateTest, AfterPassingOnceThePanelOpensStraightOnTheInformation) {
  TypeYearForAge(40);
  StepSeconds(0.5f);
  TapObject("Info/Close");
  StepSeconds(0.3f);
  ASSERT_FALSE(PanelOpen());
  Open();
  EXPECT_FALSE(Find("Numeros")->activeSelf());
  EXPECT_TRUE(InfoShown());
  EXPECT_EQ(Typed(), "");
}

TEST_F(GateTest, TheBackKeyClosesWhicheverPanelShows) {
  auto* numerosAnim = Find("Numeros")->GetComponent<Animator>();
  auto* infoAnim = Find("Info")->GetComponent<Animator>();
  Input::QueueKey(KeyCode::Escape);
  Step();
  EXPECT_EQ(numerosAnim->currentStateName(), "Closing");
  StepSeconds(0.25f);
  EXPECT_FALSE(PanelOpen());

  parental->isAdult = true;
  Open();
  Input::QueueKey(KeyCode::Escape);
  Step();
  EXPECT_EQ(infoAnim->currentStateName(), "Closing");
  StepSeconds(0.25f);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(GateTest, ATapOnTheBackdropClosesTheGate) {
  Tap({40, 40});
  StepSeconds(0.25f);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(GateTest, EachInformationButtonOpensItsAddress) {
  parental->isAdult = true;
  panel->SetActive(false);
  Open();
  struct Case {
    const char* button;
    std::string address;
  };
  const Case cases[] = {
      {"Info/ContentArea/Content/Store/Rate", std::string(OutboundLinks::kStoreAppDetails) + DeviceInfo::kPackageIdentifier},
      {"Info/ContentArea/Content/Store/MoreApps", OutboundLinks::kMoreApps},
      {"Info/ContentArea/Content/Web/WebSite", OutboundLinks::kWebSite},
      {"Info/ContentArea/Content/Web/Privacy", OutboundLinks::kPrivacyPolicy},
      {"Info/ContentArea/Content/Social/Twitter", OutboundLinks::kTwitter},
      {"Info/ContentArea/Content/Social/Facebook", OutboundLinks::kFacebook},
      {"Info/ContentArea/Content/Social/Instagram", OutboundLinks::kInstagram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    opened.clear();
    TapObject(c.button);
    EXPECT_EQ(opened, std::vector<std::string>{c.address});
  }
}

class LinksTest : public GateTest {
 protected:
  LinksTest() {
    parental->isAdult = true;
    panel->SetActive(false);
    Open();
    label = Find("Info/ContentArea/Content/Links")->GetComponent<RichText>();
    links = label->GetComponent<OpenHyperlinks>();
  }
  std::vector<TextLabel::CornerColors> ColorsOf(int linkIndex) const {
    std::vector<TextLabel::CornerColors> out;
    const TextLink l = label->link(linkIndex);
    for (int i = 0; i < l.characterCount; ++i) out.push_back(label->CharVertexColors(l.firstCharacter + i));
    return out;
  }
  bool AllHover(int linkIndex) const {
    for (const auto& corners : ColorsOf(linkIndex))
      for (const Color& c : corners)
        if (!(c == links->hoverColor)) return false;
    return true;
  }
  Vec2 OnLink(int linkIndex) const { return label->CharScreenCenter(label->link(linkIndex).firstCharacter + 1); }

  RichText* label = nullptr;
  OpenHyperlinks* links = nullptr;
};

TEST_F(LinksTest, TheHoverColourMovesFromOneLinkToTheNextInOneFrame) {
  ASSERT_EQ(label->linkCount(), 2);
  const auto plain0 = ColorsOf(0);
  const auto plain1 = ColorsOf(1);
  PointerMoveScreen(OnLink(0));
  Step();
  EXPECT_EQ(links->currentLink(), 0);
  EXPECT_TRUE(AllHover(0));
  EXPECT_EQ(ColorsOf(1), plain1);

  PointerMoveScreen(OnLink(1));
  Step();
  EXPECT_EQ(links->currentLink(), 1);
  EXPECT_EQ(ColorsOf(0), plain0);
  EXPECT_TRUE(AllHover(1));

  PointerMoveScreen({5, 5});  // off the label
  Step();
  EXPECT_FALSE(links->isLinkHighlighted());
  EXPECT_EQ(ColorsOf(1), plain1);
}

TEST_F(LinksTest, ATapOnALinkOpensItsAddressAndATapBetweenLinksOpensNothing) {
  const TextLink first = label->link(0);
  const int between = first.firstCharacter + first.characterCount + 2;  // inside " or visit "
  ASSERT_EQ(label->parsed().chars[between].link, -1);
  Tap(label->CharScreenCenter(between));
  EXPECT_TRUE(opened.empty());
  Tap(OnLink(0));
  Tap(OnLink(1));
  EXPECT_EQ(opened, (std::vector<std::string>{OutboundLinks::kPrivacyPolicy, OutboundLinks::kWebSite}));
}

TEST_F(LinksTest, ALinkWhoseIdIsNoWellFormedAddressIsRefused) {
  label->text = "<link=\"javascript:alert(1)\">bad</link> <link=\"https://ok.example/x\">good</link>";
  Step();
  Tap(OnLink(0));
  Tap(OnLink(1));
  EXPECT_EQ(opened, std::vector<std::string>{"https://ok.example/x"});
  EXPECT_TRUE(Log::Contains("open: refused 'javascript:alert(1)'"));
}

}  // namespace
}  // namespace casita::test
