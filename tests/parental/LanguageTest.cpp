// Choosing the texts' language (stored choice, device language, the keys) and labels that follow
// it; what labels show for an empty code, a missing code and a missing or broken table.
#include <gtest/gtest.h>

#include "ParentalFixture.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::test {
namespace {

using TextsParental::GameTextsContainerParental;
using TextsParental::LanguageCode;

// Checks which language the texts container takes up and how labels carrying a code follow it. The
// container settles its language while it is being made, from the stored choice or the device, so
// a test sets PlayerPrefs and the device override beforehand. Number keys change it later during a
// Step, and labels look their text up again in that frame or the next. One container serves as
// Instance at a time, so a loop that makes one per case destroys it before the next.
constexpr const char* kTable =
    "Code,EN,ES,FR,PT,IT\n"
    "HELLO,Hello,Hola,Bonjour,Olá,Ciao\n"
    "TWO_LINES,one<br>two,uno<br>dos,un<br>deux,um<br>dois,uno<br>due\n";

class LanguageTest : public ParentalWorld {
 protected:
  LanguageTest() { UseTable(kTable); }
};

TEST_F(LanguageTest, TheStoredChoiceWinsElseTheDeviceLanguageDecides) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored under "idioma"
    const char* device;  // English name of the system language
    LanguageCode expected;
  };
  // With the key present, the device is not asked: an unreadable stored name gives English even on
  // an Italian device. Only an absent key lets the device decide.
  const Case cases[] = {
      {"Portuguese device", nullptr, "Portuguese", LanguageCode::PT},
      {"Brazilian device name", nullptr, "Portuguese (Brazil)", LanguageCode::PT},
      {"German device falls back to English", nullptr, "German", LanguageCode::EN},
      {"Spanish device", nullptr, "Spanish", LanguageCode::ES},
      {"Italian device", nullptr, "Italian", LanguageCode::IT},
      {"French device", nullptr, "French", LanguageCode::FR},
      {"unknown device", nullptr, "Unknown", LanguageCode::EN},
      {"stored FR beats a Spanish device", "FR", "Spanish", LanguageCode::FR},
      {"a stored name must be exact", "fr", "Spanish", LanguageCode::EN},
      {"a stored number is not a name", "1", "Spanish", LanguageCode::EN},
      {"stored junk", "Klingon", "Italian", LanguageCode::EN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString(GameTextsContainerParental::PP_language, c.stored);
    DeviceInfo::languageOverride = c.device;
    auto* container = MakeContainer();
    EXPECT_EQ(container->language_, c.expected);
    // The Step completes the removal; a container still alive would leave the next one inert, as
    // ASecondContainerStaysInertAndTheFirstKeepsServing shows.
    world->Destroy(&container->gameObject());
    Step();
  }
  EXPECT_EQ(GameTextsContainerParental::PP_language, "idioma");
}

TEST_F(LanguageTest, KeysFourAndFiveChooseItalianAndPortugueseAndTheLastTestedWins) {
  auto* container = MakeContainer();
  struct Case {
    std::vector<KeyCode> keys;
    LanguageCode expected;
  };
  // One container goes through the whole list, so its language carries over. Neighbouring cases
  // expect different languages, which makes a key that does nothing show up; keep that when adding
  // one.
  const Case cases[] = {
      {{KeyCode::Alpha2}, LanguageCode::ES}, {{KeyCode::Alpha3}, LanguageCode::FR},
      {{KeyCode::Alpha4}, LanguageCode::IT}, {{KeyCode::Alpha5}, LanguageCode::PT},
      {{KeyCode::Alpha1}, LanguageCode::EN},
      // Same frame: 5 is tested after 4, and 4 after 1, whatever the order they went down in.
      {{KeyCode::Alpha5, KeyCode::Alpha4}, LanguageCode::PT},
      {{KeyCode::Alpha4, KeyCode::Alpha1}, LanguageCode::IT},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) Input::QueueKey(k);
    Step();
    EXPECT_EQ(container->language_, c.expected);
  }
  // The choice is never stored.
  EXPECT_FALSE(PlayerPrefs::HasKey("idioma"));
}

TEST_F(LanguageTest, EveryKindOfLabelFollowsALanguageChangeOnTheNextFrame) {
  // Made before the container, this label runs before it in every frame: the worst case.
  auto* plain = MakeLabel<Text>("HELLO", "Plain");
  MakeContainer();
  auto* rich = MakeLabel<RichText>("HELLO", "Rich");
  auto* inWorld = MakeLabel<WorldText>("TWO_LINES", "World");
  Step();
  EXPECT_EQ(plain->text, "Hello");
  EXPECT_EQ(rich->text, "Hello");
  EXPECT_EQ(inWorld->text, "one\r\ntwo");
  EXPECT_EQ(inWorld->GetComponent<TextsParental::SetTextParental>()->GetRawText(), "one<br>two");

  Input::QueueKey(KeyCode::Alpha5);
  Step();  // the container changes in this frame
  // The plain label has already run when the container changes, so it needs this second frame to
  // catch up.
  Step();
  EXPECT_EQ(plain->text, "Olá");
  EXPECT_EQ(rich->text, "Olá");
  EXPECT_EQ(inWorld->text, "um\r\ndois");
}

// In English the placeholder stays for three frames, though a lookup of the empty code would give
// " Key Not Found". The switch to Spanish is what triggers the lookup, and the text is the empty
// code plus the suffix, hence the leading space.
TEST_F(LanguageTest, ALabelWithAnEmptyCodeShowsMissingOnlyWhileTheLanguageIsEnglish) {
  auto* container = MakeContainer();
  auto* label = MakeLabel<Text>("");
  Step(3);
  EXPECT_EQ(label->text, "Missing");
  container->language_ = LanguageCode::ES;
  Step();
  EXPECT_EQ(label->text, " Key Not Found");
}

TEST_F(LanguageTest, ALabelWithAnEmptyCodeOnASpanishDeviceResolvesItOnItsFirstFrame) {
  DeviceInfo::languageOverride = "Spanish";
  MakeContainer();
  auto* label = MakeLabel<Text>("");
  Step();
  EXPECT_EQ(label->text, " Key Not Found");
}

TEST_F(LanguageTest, AnUnknownCodeSaysSoAndEachResolveLogsTheCode) {
  MakeContainer();
  auto* label = MakeLabel<Text>("NOT_THERE");
  Step();
  EXPECT_EQ(label->text, "NOT_THERE Key Not Found");
  EXPECT_EQ(LogCount("NOT_THERE"), 1);
  Input::QueueKey(KeyCode::Alpha3);
  Step(2);
  // Two lookups in three frames: the label resolves at its start and on the language change, not
  // in each frame.
  EXPECT_EQ(LogCount("NOT_THERE"), 2);
}

TEST_F(LanguageTest, WithoutAContainerALabelIsClearedAndStaysSo) {
  auto* label = MakeLabel<Text>("HELLO");
  label->text = "as authored";
  Step(3);
  EXPECT_EQ(label->text, "");  // cleared before its first frame, then nothing to resolve against
}

TEST_F(LanguageTest, ASecondContainerStaysInertAndTheFirstKeepsServing) {
  auto* first = MakeContainer("First");
  auto* second = MakeContainer("Second");
  EXPECT_EQ(GameTextsContainerParental::Instance.get(), first);
  // Both containers see the same key press, yet the second stays at its starting English.
  Input::QueueKey(KeyCode::Alpha2);
  Step();
  EXPECT_EQ(first->language_, LanguageCode::ES);
  EXPECT_EQ(second->language_, LanguageCode::EN);
}

class BrokenTableTest : public ParentalWorld {};

TEST_F(BrokenTableTest, AMissingOrBrokenTableLogsOneLineAndLabelsShowTheirCodes) {
  struct Case {
    const char* name;
    const char* csv;  // nullptr: no table file
    const char* logPart;
  };
  const Case cases[] = {
      {"no table", nullptr, "texts: no TextsParental table"},
      {"repeated code", "Code,EN,ES,FR,PT,IT\nHELLO,a,b,c,d,e\nHELLO,f,g,h,i,j\n", "texts: the TextsParental table breaks"},
      {"a language short", "Code,EN,ES,FR,PT\nHELLO,a,b,c,d\n", "texts: the TextsParental table breaks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTable(c.csv);
    // Drops what earlier cases logged, so the count below covers this case alone.
    Log::Clear();
    auto* container = MakeContainer();
    auto* label = MakeLabel<Text>("HELLO");
    Step();
    // The bare code tells an unusable table from a usable one lacking the code, which would give
    // "HELLO Key Not Found". In the last case the missing IT column spoils the English text too.
    EXPECT_EQ(label->text, "HELLO");
    int lines = 0;
    for (const std::string& l : LogLines()) lines += l.rfind("texts: ", 0) == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::Contains(c.logPart));
    world->Destroy(&container->gameObject());
    world->Destroy(&label->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace casita::test
