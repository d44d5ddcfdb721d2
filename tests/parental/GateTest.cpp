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
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace casita::test {
namespace {

// Drives the parental panel frame by frame and checks its year gate, its lock and its information
// page. Every test starts from the GateTest constructor, which opens the panel on the year pad.
// From there it taps buttons found by path, lets time run, and reads the result from the
// controller, the active flags and the addresses recorded in opened. The controller picks pad or
// information when the panel opens, so a test that sets isAdult by hand must reopen the panel for
// it to count.
constexpr int kThisYear = 2025;  // the fixture's date

class GateTest : public ParentalWorld {
 protected:
  // The texts container is made before the panel, so the panel's labels have a table to resolve
  // against in their first frames.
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
  // Taps the middle of the object's rectangle. ASSERT_NE returns from this helper alone: when the
  // path is not found, the calling test goes on.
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

// Both bounds are inclusive: 18 types 2007 and 100 types 1925. The asserts pin the shipped bounds
// first, since the ages in the loop are written out.
TEST_F(GateTest, ExactlyTheLowestAndTheHighestAgePass) {
  ASSERT_EQ(parental->lowestAdultAge, 18);
  ASSERT_EQ(parental->highestAdultAge, 100);
  for (int age : {18, 100}) {
    SCOPED_TRACE(age);
    // The first age leaves isAdult true, which would reopen the panel on the information; clearing
    // it brings the pad back.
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

// The cases type 2008, 1924 and 2030. They are three wrong years in a row on one controller, as
// many as the pad takes before it locks, so a fourth case here would meet a locked pad.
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

// The digit keys cannot type these entries, so the test writes the label's text and lets PutChar
// add the fourth character. Blanks are dropped before the length counts, an underscore keeps the
// entry unfinished at four characters, and x123 is judged and fails like a wrong year.
TEST_F(GateTest, SpacesAreIgnoredAPlaceholderWaitsAndAnUnreadableEntryIsAWrongYear) {
  parental->solution->text = "1 9 8";
  parental->PutChar(5);  // "1985" once the spaces go
  // No frame is stepped before this check: PutChar judges the entry within the call.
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

// Pad and information have an Animator each; the one on show must enter Closing in the frame that
// takes up the queued key.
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

// ---- the lock after wrong entries ----------------------------------------------------------------

class GateLockTest : public GateTest {
 protected:
  // A wrong year, then the panel opened again as the child would.
  void WrongYear() {
    TypeYearForAge(5);
    StepSeconds(0.3f);
    ASSERT_FALSE(PanelOpen());
    Open();
  }
  // Ask this with the panel open: activeInHierarchy counts the parents' state too, so a closed
  // panel reads as not covered even while the lock runs.
  bool Covered() const { return Find("Numeros/Lock")->activeInHierarchy(); }
  float BarWidth() const { return Find("Numeros/Lock/Track/Time")->GetComponent<RectTransform>()->sizeDelta.x; }
  // True means that all ten keys respond; false says no more than that one of them does not.
  bool KeysInteractable() const {
    for (int d = 0; d < 10; ++d)
      if (!Find("Numeros/Key" + std::to_string(d))->GetComponent<Button>()->interactable) return false;
    return true;
  }
};

TEST_F(GateLockTest, ThreeWrongYearsLockThePadForAMinuteWithAShrinkingBar) {
  WrongYear();
  WrongYear();
  EXPECT_FALSE(Covered()) << "two wrong years do not lock";
  EXPECT_TRUE(KeysInteractable());
  WrongYear();
  ASSERT_TRUE(Covered());
  EXPECT_FALSE(KeysInteractable());

  // The right year, typed straight on the keys, or tapped where they are: nothing happens.
  for (int d : {1, 9, 8, 5}) parental->PutChar(d);
  Type("1985");
  StepSeconds(0.5f);
  EXPECT_FALSE(parental->isAdult);
  EXPECT_EQ(Typed(), "");
  EXPECT_TRUE(PanelOpen());

  // The bar shrinks steadily with the minute; no digits are shown anywhere.
  const float full = 500;
  // The samples are 11 seconds apart, so the fifth comes 44 seconds after the first. With about
  // one second gone before the first, the bar should read 500 * 59 / 60 = 491.7 and then 500 * 15
  // / 60 = 125, within 10 either way.
  std::vector<float> widths;
  for (int i = 0; i < 5; ++i) {
    widths.push_back(BarWidth());
    StepSeconds(11);
  }
  for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_LT(widths[i], widths[i - 1]);
  // About a second of the minute went by since the lock began; then 44 seconds more.
  EXPECT_NEAR(widths[0], full * 59 / 60, full * 0.02f);
  EXPECT_NEAR(widths[4], full * 15 / 60, full * 0.02f);
  // The loop also steps after its last sample, so about 56 seconds have gone and the lock still
  // holds; 16 more make 72.
  EXPECT_TRUE(Covered());

  StepSeconds(16);  // past the minute
  EXPECT_FALSE(Covered());
  EXPECT_TRUE(KeysInteractable());
  EXPECT_EQ(BarWidth(), full) << "the bar is whole again for the next lock";
  TypeYearForAge(40);
  StepSeconds(0.5f);
  EXPECT_TRUE(parental->isAdult);
}

// The minute runs on with the panel closed: 30 seconds away and 31 after reopening add up to more
// than 60. A countdown that stopped with the panel would still cover the pad at the end.
TEST_F(GateLockTest, TheLockHoldsWhileThePanelIsClosedAndReopened) {
  for (int i = 0; i < 3; ++i) WrongYear();
  ASSERT_TRUE(Covered());
  TapObject("Numeros/Close");
  StepSeconds(30);
  Open();
  EXPECT_TRUE(Covered());
  EXPECT_FALSE(KeysInteractable());
  StepSeconds(31);
  EXPECT_FALSE(Covered());
}

// Four wrong years in total, but with a right one between the pairs. Had the count not gone back
// to 0, the third would have locked the pad.
TEST_F(GateLockTest, ARightYearStartsTheCountAgain) {
  WrongYear();
  WrongYear();
  TypeYearForAge(30);
  StepSeconds(0.5f);
  ASSERT_TRUE(parental->isAdult);
  EXPECT_EQ(parental->wrongEntriesInARow(), 0);
  parental->isAdult = false;  // as a new run would be
  panel->SetActive(false);
  Open();
  WrongYear();
  WrongYear();
  EXPECT_FALSE(Covered());
  EXPECT_EQ(parental->wrongEntriesInARow(), 2);
}

// Children mashing the pad: four random digits a second for five minutes, opening the panel again
// each time it closes. Without the lock that is 300 judged entries (about 0.8 % of years pass);
// with it, three a minute at most.
TEST_F(GateLockTest, MashingTheDigitsGetsThreeEntriesAMinuteAtMost) {
  parental->lowestAdultAge = 1000;  // no year passes: every entry is judged and closes the panel
  std::mt19937 random(11);
  int judged = 0;
  constexpr float kMashSeconds = 300;
  const double start = Time::realtimeSinceStartup;
  while (Time::realtimeSinceStartup - start < kMashSeconds) {
    // A closed panel stands for one judged entry, since the taps go to digit keys alone. The third
    // wrong year closes the panel as well, so it is counted here before the lock is seen.
    if (!PanelOpen()) {
      ++judged;
      Open();
    }
    if (!Covered()) {
      TapObject("Numeros/Key" + std::to_string(random() % 10));
      StepSeconds(0.2f);
    } else {
      Tap(Find("Numeros/Key" + std::to_string(random() % 10))->GetComponent<RectTransform>()->ScreenCenter());
      StepSeconds(0.2f);
    }
  }
  // Three entries fit before the first lock and three after each lock that ends. In 300 seconds
  // that is at most 3 * (5 + 1) = 18; the lower bound is 3 * (5 - 1) = 12, which leaves room for
  // the time the typing itself takes.
  EXPECT_LE(judged, 3 * (static_cast<int>(kMashSeconds / 60) + 1));
  EXPECT_GE(judged, 3 * (static_cast<int>(kMashSeconds / 60) - 1)) << "the pad opens again after each minute";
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
    // Cleared for each button, so comparing the whole list also catches a tap that opens two
    // addresses.
    opened.clear();
    TapObject(c.button);
    EXPECT_EQ(opened, std::vector<std::string>{c.address});
  }
}

// The base constructor has already opened the panel on the pad, so this one sets isAdult and
// reopens it. The frames in Open let the label lay out before a test asks where its characters
// are.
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
  // Aims at the link's second character, clear of the edge, so the link needs at least two
  // characters.
  Vec2 OnLink(int linkIndex) const { return label->CharScreenCenter(label->link(linkIndex).firstCharacter + 1); }

  RichText* label = nullptr;
  OpenHyperlinks* links = nullptr;
};

// On a touch screen nothing hovers: the links must look like links as they stand, in their own
// colour (not the text's) and with a line under every character, in that colour.
TEST_F(LinksTest, LinksAreColouredAndUnderlinedWithoutAPointerOverThem) {
  ASSERT_EQ(label->linkCount(), 2);
  EXPECT_FALSE(label->linkColor == label->color);
  EXPECT_FALSE(label->linkColor == links->hoverColor) << "the hover colour must still show a change";
  int linkChars = 0;
  for (int l = 0; l < label->linkCount(); ++l) {
    linkChars += label->link(l).characterCount;
    for (const auto& corners : ColorsOf(l))
      for (const Color& c : corners) EXPECT_EQ(c, label->linkColor);
  }
  EXPECT_EQ(label->CharVertexColors(0)[0], label->color) << "the words before the links keep the text's colour";

  const std::vector<UIDrawCommand> list = BuildUIDrawList(*world);
  const auto cmd = std::find_if(list.begin(), list.end(), [&](const UIDrawCommand& c) { return c.owner == &label->gameObject(); });
  ASSERT_NE(cmd, list.end());
  // A charVertex entry below zero is a character with no glyph of its own. Inside a link it still
  // gets an underline piece, which is why the expected count adds linkChars and not the link's
  // glyphs. Four vertices make one piece.
  int glyphs = 0;
  for (int v : cmd->charVertex) glyphs += v >= 0;
  ASSERT_EQ(static_cast<int>(cmd->vertices.size()), 4 * (glyphs + linkChars)) << "one underline piece per link character";
  // The underline pieces: flat, below the glyphs of their character, in the link's colour.
  for (std::size_t q = 4 * static_cast<std::size_t>(glyphs); q < cmd->vertices.size(); q += 4) {
    // Vertices 0 and 1 share one horizontal edge and vertex 2 lies on the other, so their
    // difference in y is the line's thickness, held under a fifth of the font size.
    const DrawVertex* v = &cmd->vertices[q];
    EXPECT_FLOAT_EQ(v[0].position.y, v[1].position.y);
    EXPECT_LT(std::fabs(v[2].position.y - v[0].position.y), label->fontSize * 0.2f);
    EXPECT_EQ(v[0].color, label->linkColor);
  }

  // The list is built again with no frame in between. Going back to 4 * glyphs shows that the
  // extra vertices were the underline's.
  label->underlineLinks = false;
  const std::vector<UIDrawCommand> plain = BuildUIDrawList(*world);
  const auto plainCmd =
      std::find_if(plain.begin(), plain.end(), [&](const UIDrawCommand& c) { return c.owner == &label->gameObject(); });
  ASSERT_NE(plainCmd, plain.end());
  EXPECT_EQ(static_cast<int>(plainCmd->vertices.size()), 4 * glyphs);
}

TEST_F(LinksTest, TheHoverColourMovesFromOneLinkToTheNextInOneFrame) {
  ASSERT_EQ(label->linkCount(), 2);
  const auto plain0 = ColorsOf(0);
  const auto plain1 = ColorsOf(1);
  PointerMoveScreen(OnLink(0));
  Step();
  EXPECT_EQ(links->currentLink(), 0);
  EXPECT_TRUE(AllHover(0));
  EXPECT_EQ(ColorsOf(1), plain1);

  // One Step has to do both halves: give link 0 its old colours back and colour link 1.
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
  // With the link starting at f and n characters long, f + n is the first character after it, so +
  // 2 is the r of "or".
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
  // Lets the label take in the new text, so OnLink finds the characters of the new links.
  Step();
  Tap(OnLink(0));
  Tap(OnLink(1));
  EXPECT_EQ(opened, std::vector<std::string>{"https://ok.example/x"});
  EXPECT_TRUE(Log::Contains("open: refused 'javascript:alert(1)'"));
}

}  // namespace
}  // namespace casita::test
