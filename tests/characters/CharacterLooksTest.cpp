// The stored looks of a character: the "hair#garment#face" text, what a damaged entry does (the
// record keeps the scene's looks, one log line, the store is left for the next save to repair),
// and the HUD's record step at start-up reading them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/CharacterLooks.h"
#include "characters/CharacterSprites.h"
#include "core/GameHudController.h"
#include "platform/assets/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// ---- the text ----------------------------------------------------------------------------------

struct ParseCase {
  // Shown by SCOPED_TRACE beside a failed check, to tell which row it was.
  const char* what;
  std::string text;
  // No value means that the whole text is refused; there is no half-read result.
  std::optional<CharacterLooks> expected;
};

TEST(CharacterLooksText, ParsesTheFirstThreeDecimalPartsOrNothing) {
  // Only the first three parts are looked at, so zz in fourth place does no harm, while 3x in
  // third place refuses the whole text. 99999999999 is above the int limit of 2147483647 and is
  // refused, not cut down. A negative number passes here; whether it names a picture is for
  // HasPicturesFor to decide.
  const ParseCase cases[] = {
      {"written by the game", "10#7#2", CharacterLooks{10, 7, 2}},
      {"further parts ignored", "4#2#1#9", CharacterLooks{4, 2, 1}},
      {"a damaged fourth part ignored too", "4#2#1#zz", CharacterLooks{4, 2, 1}},
      {"zeros", "0#0#0", CharacterLooks{0, 0, 0}},
      {"negative numbers are numbers", "-1#999#7", CharacterLooks{-1, 999, 7}},
      {"empty", "", std::nullopt},
      {"letters", "a#b#c", std::nullopt},
      {"two parts", "1#2", std::nullopt},
      {"an empty third part", "1#2#", std::nullopt},
      {"an empty middle part", "1##2", std::nullopt},
      {"one number", "7", std::nullopt},
      {"a fraction", "1#2.5#3", std::nullopt},
      {"digits then letters", "1#2#3x", std::nullopt},
      {"past the int range", "99999999999#1#1", std::nullopt},
      {"10 kB of separators", std::string(10 * 1024, '#'), std::nullopt},
      {"10 kB of digits", std::string(10 * 1024, '7'), std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CharacterLooks::Parse(c.text), c.expected);
  }
}

TEST(CharacterLooksText, WritesHairGarmentFaceInThatOrderAndReadsItBack) {
  const CharacterLooks looks{10, 7, 2};
  EXPECT_EQ(looks.ToText(), "10#7#2");
  EXPECT_EQ(CharacterLooks::Parse(looks.ToText()), looks);
  EXPECT_EQ(CharacterLooks::Key(3), "CharacterPP3");
  EXPECT_EQ(CharacterLooks::Key(14), "CharacterPP14");
  // The record starts with 1 in all three looks, so 10, 7 and 2 must each have been written by
  // ApplyTo.
  Chararacter record(3, 3, 1, 1, 1, CharType::Adult);
  looks.ApplyTo(record);
  EXPECT_EQ(record.hairId, 10);
  EXPECT_EQ(record.attachedClothes, 7);
  EXPECT_EQ(record.faceType, 2);
  EXPECT_EQ(CharacterLooks::Of(record), looks);
}

// ---- the pictures the numbers name -------------------------------------------------------------

TEST(CharacterLooksPictures, EveryNumberMustNameAPictureOfTheRecordsTypeAndBody) {
  const Chararacter adult(3, 3, 0, 0, 0, CharType::Adult);
  const Chararacter young(14, 14, 0, 0, 0, CharType::Young);
  // The rows that expect true need the pictures to exist. Without them the refusals below would
  // prove nothing, so the test stops here.
  ASSERT_TRUE(Resources::SpriteExists(CharacterSprites::Hair(CharType::Adult, 10))) << "the art is built";
  struct Case {
    const char* what;
    // A reference, so the records declared above must outlive the table.
    const Chararacter& record;
    CharacterLooks looks;
    bool expected;
  };
  // Each refused row except the last has one bad number and leaves the other two at 0, which shows
  // that a single bad number is enough to refuse the set.
  const Case cases[] = {
      {"adult, all known", adult, {10, 7, 2}, true},
      {"young, all known", young, {10, 7, 4}, true},
      {"negative hair", adult, {-1, 0, 0}, false},
      {"negative garment", adult, {0, -1, 0}, false},
      {"negative face", young, {0, 0, -1}, false},
      {"no such hair", adult, {999, 0, 0}, false},
      {"no such garment", young, {0, 999, 0}, false},
      {"no such face", adult, {0, 0, 7}, false},
      {"the three at once", adult, {-1, 999, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.looks.HasPicturesFor(c.record), c.expected);
  }
  // A record of a type without pictures can wear nothing.
  const Chararacter baby(5, 5, 0, 0, 0, CharType::Baby);
  EXPECT_FALSE((CharacterLooks{0, 0, 0}).HasPicturesFor(baby));
}

// ---- the store ---------------------------------------------------------------------------------

class CharacterLooksStore : public TestWorld {
 protected:
  // Adult 3 as the scene gives it: hair 1, garment 1, face 1.
  Chararacter record{3, 3, 1, 1, 1, CharType::Adult};
};

TEST_F(CharacterLooksStore, StoresAndFlushesUnderTheKeyOfItsId) {
  // Called before anything is stored, so that ReopenPrefs has a file to read back from.
  UsePrefsFile();
  record.hairId = 10;
  record.attachedClothes = 7;
  record.faceType = 2;
  CharacterLooks::Store(record);
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "10#7#2");
  ReopenPrefs();  // as the next start would
  // The test makes no save call of its own, so the text survives the reopening only if Store
  // flushed it.
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "10#7#2");
  // A second record with 1, 1, 1: the 10, 7, 2 found in it afterwards can only come from the
  // store.
  Chararacter fresh{3, 3, 1, 1, 1, CharType::Adult};
  EXPECT_EQ(CharacterLooks::Restore(fresh), CharacterLooks::Restored::Applied);
  EXPECT_EQ(CharacterLooks::Of(fresh), (CharacterLooks{10, 7, 2}));
}

TEST_F(CharacterLooksStore, NoEntryKeepsTheScenesLooksSilently) {
  // A missing entry has its own result and logs nothing, unlike a damaged one, which logs a line.
  EXPECT_EQ(CharacterLooks::Restore(record), CharacterLooks::Restored::NoEntry);
  EXPECT_EQ(CharacterLooks::Of(record), (CharacterLooks{1, 1, 1}));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CharacterLooksStore, ADamagedEntryKeepsTheScenesLooksWithOneLineAndTheNextSaveRepairsIt) {
  struct Case {
    const char* what;
    std::string stored;
    CharacterLooks::Restored expected;
  };
  // Unreadable means that the text did not parse. NoPicture means that it did, but a number names
  // no picture: 2#999#0 fails on garment 999, and then hair 2 must not be applied either.
  const Case cases[] = {
      {"empty", "", CharacterLooks::Restored::Unreadable},
      {"letters", "a#b#c", CharacterLooks::Restored::Unreadable},
      {"two parts", "1#2", CharacterLooks::Restored::Unreadable},
      {"numbers without pictures", "-1#999#7", CharacterLooks::Restored::NoPicture},
      {"a garment without a picture", "2#999#0", CharacterLooks::Restored::NoPicture},
      {"10 kB of separators", std::string(10 * 1024, '#'), CharacterLooks::Restored::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared in each round, because the count of one below is meant for this row only.
    Log::Clear();
    // A copy, so each row starts again from 1, 1, 1.
    Chararacter r = record;
    PlayerPrefs::SetString("CharacterPP3", c.stored);
    EXPECT_EQ(CharacterLooks::Restore(r), c.expected);
    EXPECT_EQ(CharacterLooks::Of(r), (CharacterLooks{1, 1, 1})) << "the scene's looks stay";
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("CharacterPP3"), std::string::npos) << LogLines()[0];
    // The 10 kB row would push the line far past this limit if the stored text were quoted in it.
    EXPECT_LT(LogLines()[0].size(), 200u) << "the stored text is not copied into the log";
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), c.stored) << "reading never rewrites the entry";
    // Store writes the looks the record kept, so 1#1#1 replaces the damaged text and the entry
    // parses again.
    CharacterLooks::Store(r);
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "1#1#1");
    EXPECT_EQ(CharacterLooks::Parse(PlayerPrefs::GetString("CharacterPP3")), (CharacterLooks{1, 1, 1}));
  }
}

// ---- the HUD's record step ---------------------------------------------------------------------

class HudRecordStep : public TestWorld {
 protected:
  // A HUD whose 24 scene records all say adult 99 with body 3, hair 1, garment 1, face 1;
  // created (its Awake runs) when this returns.
  GameHudController* MakeHud() {
    GameObject* go = world->CreateObject("HUD");
    // Kept inactive while the records are filled in: Awake runs at the SetActive(true) below and
    // works on them, so it must not run earlier.
    go->SetActive(false);
    auto* hud = go->AddComponent<GameHudController>();
    // Id 99 and type Baby are wrong for every index, so the step has to correct both, and before
    // it reads the looks: the key is built from the id, and a Baby record would have its entry
    // refused for lack of pictures.
    hud->chararacters.assign(GameHudController::kCharacterCount, Chararacter(99, 3, 1, 1, 1, CharType::Baby));
    go->SetActive(true);
    return hud;
  }
};

TEST_F(HudRecordStep, TypesByIdRestoresSoundEntriesAndKeepsTheScenesForDamagedOnes) {
  // The entries must be stored before MakeHud, since the step reads them while the HUD wakes up.
  // Entries 3 and 12 are sound, one adult and one young; 4 and 13 do not parse; 5 parses but names
  // no picture.
  PlayerPrefs::SetString("CharacterPP3", "10#7#2");
  PlayerPrefs::SetString("CharacterPP12", "4#2#1#9");
  PlayerPrefs::SetString("CharacterPP4", "1#2");
  PlayerPrefs::SetString("CharacterPP5", "-1#999#7");
  PlayerPrefs::SetString("CharacterPP13", std::string(10 * 1024, '#'));
  GameHudController* hud = MakeHud();
  const auto& records = hud->chararacters;
  for (int i = 0; i < GameHudController::kCharacterCount; ++i) {
    EXPECT_EQ(records[i].charId, i);
    EXPECT_EQ(records[i].charType, i <= 11 ? CharType::Adult : CharType::Young) << i;
  }
  EXPECT_EQ(CharacterLooks::Of(records[3]), (CharacterLooks{10, 7, 2}));
  EXPECT_EQ(CharacterLooks::Of(records[12]), (CharacterLooks{4, 2, 1}));
  for (int damaged : {4, 5, 13}) EXPECT_EQ(CharacterLooks::Of(records[damaged]), (CharacterLooks{1, 1, 1})) << damaged;
  EXPECT_EQ(CharacterLooks::Of(records[0]), (CharacterLooks{1, 1, 1})) << "no entry";
  // An entry fails in one of two ways, each with its own message, so the counts are added: 4 and
  // 13 give the first message, 5 the second, and the sum has to be 1 for each id.
  for (int damaged : {4, 5, 13}) EXPECT_EQ(LogCount("characters: unreadable looks under CharacterPP" + std::to_string(damaged) + ", keeping the scene's") +
                                               LogCount("characters: looks under CharacterPP" + std::to_string(damaged) +
                                                        " name a picture that does not exist, keeping the scene's"),
                                           1)
      << damaged;
}

}  // namespace
}  // namespace casita::test
