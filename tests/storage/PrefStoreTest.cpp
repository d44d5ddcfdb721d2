// The preference store's entries: every type survives closing and reopening, types are strict,
// deletions persist, the file holds exactly the last Save(), and hostile text stays plain text.
#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "storage/PrefFixture.h"

namespace casita {
namespace {

using PrefStoreTest = PrefFixture;

struct ValueCase {
  std::string key;
  PrefValue value;
};

const std::vector<ValueCase>& ValueCases() {
  static const std::vector<ValueCase> cases = {
      {"int zero", std::int32_t{0}},
      {"int minus one", std::int32_t{-1}},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"float quarter", 0.25f},
      {"float minus zero", -0.0f},
      {"float max", FLT_MAX},
      {"float tiny", std::numeric_limits<float>::denorm_min()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float minus infinity", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string record", std::string("3#1.5#-2.25#0#Kitchen#1")},
      {"string utf8", std::string("ni\xc3\xb1o \xf0\x9f\x8f\xa0")},
      {"string with nul", std::string("a\0b", 3)},
      {"string long", std::string(100000, 'x')},
      {std::string("key\0with nul", 12), std::int32_t{7}},
  };
  return cases;
}

// Checks that the store gives back exactly `expected` under `key`, and the defaults for the
// getters of the other two types.
void ExpectHolds(const PrefStore& store, const ValueCase& c) {
  SCOPED_TRACE(c.key);
  ASSERT_TRUE(store.HasKey(c.key));
  constexpr std::int32_t kIntDefault = -12345;
  constexpr float kFloatDefault = 42.5f;
  const std::string kStringDefault = "default";
  const PrefType type = TypeOf(c.value);
  if (type == PrefType::Int)
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), std::get<std::int32_t>(c.value));
  else
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), kIntDefault);
  if (type == PrefType::Float) {
    const float expected = std::get<float>(c.value);
    const float got = store.GetFloat(c.key, kFloatDefault);
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(got));
    else
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << got;
  } else {
    EXPECT_EQ(store.GetFloat(c.key, kFloatDefault), kFloatDefault);
  }
  if (type == PrefType::String)
    EXPECT_EQ(store.GetString(c.key, kStringDefault), std::get<std::string>(c.value));
  else
    EXPECT_EQ(store.GetString(c.key, kStringDefault), kStringDefault);
}

void Put(PrefStore& store, const ValueCase& c) {
  if (const auto* i = std::get_if<std::int32_t>(&c.value)) store.SetInt(c.key, *i);
  if (const auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
  if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

TEST_F(PrefStoreTest, EveryTypeSurvivesReopenAndWrongTypeGetsGiveTheDefault) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    ASSERT_FALSE(store->IsInMemory());
    for (const ValueCase& c : ValueCases()) Put(*store, c);
    for (const ValueCase& c : ValueCases()) ExpectHolds(*store, c);  // memory, before any save
    store->Save();
    EXPECT_TRUE(store->WaitUntilDurable());
  }
  auto store = PrefStore::Open(file);
  ASSERT_EQ(store->Entries().size(), ValueCases().size());
  for (const ValueCase& c : ValueCases()) ExpectHolds(*store, c);
  for (const PrefEntry& e : store->Entries()) {
    const auto it = std::find_if(ValueCases().begin(), ValueCases().end(), [&](auto& c) { return c.key == e.key; });
    ASSERT_NE(it, ValueCases().end()) << e.key;
    EXPECT_EQ(e.type, TypeOf(it->value)) << e.key;
  }
  EXPECT_FALSE(Log::Contains("prefs: ")) << "a clean file must open without complaint";
}

TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheEntry) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    store->SetInt("look", 5);
    store->Save();
    store->SetString("look", "five");
    store->SetFloat("volume", 1.0f);
    store->SetInt("volume", 0);
    store->Save();
  }
  auto store = PrefStore::Open(file);
  EXPECT_EQ(store->GetInt("look", -1), -1);
  EXPECT_EQ(store->GetString("look"), "five");
  EXPECT_EQ(store->GetFloat("volume", 9.0f), 9.0f);
  EXPECT_EQ(store->GetInt("volume", 9), 0);
  const std::vector<PrefEntry> expected = {{"look", PrefType::String, 0, 0.0f, "five"},
                                           {"volume", PrefType::Int, 0, 0.0f, ""}};
  EXPECT_EQ(store->Entries(), expected);
  EXPECT_EQ(FileEntries(file), expected);
}

// A text written over a text takes the old one's place in memory; the file must still get it,
// and a text over another type, or over a piece of itself, must come out whole.
TEST_F(PrefStoreTest, TextsWrittenOverTextsReachTheFileAndListSorted) {
  const std::string file = PathOf("prefs.sqlite3");
  const std::string longText(200, 'y');
  {
    auto store = PrefStore::Open(file);
    store->SetString("AAA10", "1#2#0#0#-1#0");
    store->SetString("AAA9", longText);
    store->SetInt("AAA1", 3);
    store->Save();
    store->SetString("AAA10", "0.5#-4#0#0#-1#2");  // over a text, shorter
    store->SetString("AAA9", "z");                 // over a long text
    store->SetString("AAA9", longText + "!");      // and longer again
    store->SetString("AAA1", "over an int");
    const std::string before = store->GetString("AAA10");
    store->SetString("AAA10", std::string_view(before).substr(4));  // a piece of what it holds
    store->Save();
    EXPECT_EQ(store->GetString("AAA10"), "-4#0#0#-1#2");
    EXPECT_EQ(store->GetInt("AAA1", -7), -7);
    EXPECT_TRUE(store->WaitUntilDurable());
  }
  const std::vector<PrefEntry> expected = {{"AAA1", PrefType::String, 0, 0.0f, "over an int"},
                                           {"AAA10", PrefType::String, 0, 0.0f, "-4#0#0#-1#2"},
                                           {"AAA9", PrefType::String, 0, 0.0f, longText + "!"}};
  EXPECT_EQ(FileEntries(file), expected);
  auto store = PrefStore::Open(file);
  EXPECT_EQ(store->Entries(), expected);
}

// Entries come out sorted by key however many there are and in whatever order they were set.
TEST_F(PrefStoreTest, EntriesAreSortedByKeyWhateverTheOrderOfWrites) {
  auto store = PrefStore::OpenInMemory();
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) keys.push_back("AAA" + std::to_string(i));
  keys.push_back("");
  keys.push_back("CasitaHeld3");
  keys.push_back(std::string("AAA\0", 4));
  std::mt19937 rng(7);
  std::shuffle(keys.begin(), keys.end(), rng);
  for (const std::string& k : keys) store->SetString(k, "v" + k);
  store->DeleteKey("AAA250");
  const std::vector<PrefEntry> entries = store->Entries();
  ASSERT_EQ(entries.size(), keys.size() - 1);
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].key, entries[i].key);
  for (const PrefEntry& e : entries) EXPECT_EQ(e.stringValue, "v" + e.key);
  EXPECT_FALSE(store->HasKey("AAA250"));
  EXPECT_TRUE(store->HasKey(std::string("AAA\0", 4)));
  EXPECT_FALSE(store->HasKey("AAA"));
}

// The count of keys under a prefix is kept from its first ask on: after every kind of change it
// must be what a walk over the entries finds, also for keys the file brought.
TEST_F(PrefStoreTest, CountsOfKeysByPrefixFollowEveryChange) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    store->SetString("CasitaHeld1", "3#0#0#0");
    store->SetString("AAA1", "0#0#0#0#-1#0");
    store->Save();
  }
  auto store = PrefStore::Open(file);
  const std::vector<std::string> prefixes = {"CasitaHeld", "AAA", "AAA1", "", "Casita", "Zzz"};
  const auto expectCounts = [&](const char* after) {
    SCOPED_TRACE(after);
    for (const std::string& prefix : prefixes) {
      std::size_t walked = 0;
      for (const PrefEntry& e : store->Entries()) walked += e.key.rfind(prefix, 0) == 0 ? 1 : 0;
      EXPECT_EQ(store->CountKeysStartingWith(prefix), walked) << "prefix \"" << prefix << '"';
    }
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"the file's keys", [] {}},
      {"a new hand record", [&] { store->SetString("CasitaHeld7", "1#0#0#0"); }},
      {"the same one written again", [&] { store->SetString("CasitaHeld7", "2#1#0#0"); }},
      {"an int over a hand record", [&] { store->SetInt("CasitaHeld7", 4); }},
      {"a float as a new key", [&] { store->SetFloat("AAA12", 0.5f); }},
      {"a key that is only the prefix", [&] { store->SetString("CasitaHeld", "x"); }},
      {"one removed", [&] { store->DeleteKey("CasitaHeld1"); }},
      {"one removed twice", [&] { store->DeleteKey("CasitaHeld1"); }},
      {"a missing one removed", [&] { store->DeleteKey("CasitaHeld99"); }},
      {"everything removed", [&] { store->DeleteAll(); }},
      {"a hand record after that", [&] { store->SetString("CasitaHeld2", "0#0#0#0"); }},
  };
  for (const auto& [what, act] : steps) {
    act();
    expectCounts(what);
  }
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllPersist) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->Save();
    store->DeleteKey("b");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
  }
  {
    auto store = PrefStore::Open(file);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", -1), -1);
    EXPECT_EQ(store->GetString("c"), "3");
    store->DeleteAll();
    store->SetInt("d", 4);  // written after the clear, so it must stay
    store->Save();
  }
  {
    auto store = PrefStore::Open(file);
    const std::vector<PrefEntry> expected = {{"d", PrefType::Int, 4, 0.0f, ""}};
    EXPECT_EQ(store->Entries(), expected);
    store->DeleteAll();
    store->Save();
  }
  EXPECT_TRUE(PrefStore::Open(file)->Entries().empty());
}

// A long random run of sets, deletes and saves: whenever the writer is idle the file must hold
// exactly the state of the last Save() (not the unsaved changes after it), and closing keeps the
// rest. Catches saves committed out of order, lost, merged wrongly, or torn.
TEST_F(PrefStoreTest, FileHoldsExactlyTheLastSave) {
  const std::string file = PathOf("prefs.sqlite3");
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<PrefEntry> lastSaved;
  std::vector<PrefEntry> atClose;
  {
    auto store = PrefStore::Open(file);
    for (int step = 0; step < 3000; ++step) {
      const std::string key = "k" + std::to_string(pick(12));
      switch (pick(20)) {
        case 0: case 1: case 2: case 3: store->SetInt(key, pick(1000) - 500); break;
        case 4: case 5: case 6: store->SetFloat(key, static_cast<float>(pick(1000)) / 8.0f); break;
        case 7: case 8: case 9: case 10: store->SetString(key, std::string(pick(40), 'a' + pick(26))); break;
        case 11: case 12: store->DeleteKey(key); break;
        case 13: if (pick(10) == 0) store->DeleteAll(); break;
        default:
          store->Save();
          lastSaved = store->Entries();
      }
      if (step % 100 == 99) {
        ASSERT_TRUE(store->WaitUntilDurable());
        ASSERT_EQ(FileEntries(file), lastSaved) << "at step " << step;
      }
    }
    store->SetString("unsaved at close", "kept");
    atClose = store->Entries();
  }
  EXPECT_EQ(PrefStore::Open(file)->Entries(), atClose);
}

TEST_F(PrefStoreTest, KeysAndValuesWithSqlTextAreStoredAsPlainText) {
  const std::vector<std::string> hostile = {
      "'); DROP TABLE prefs; --",
      "O'Brien",
      "\"quoted\"",
      "a;b;c;",
      "' OR '1'='1",
      "x'); DELETE FROM prefs WHERE ('1'='1",
      "?1 ?2 :key @value $v",
      "%s%n%d",
      "\\'\\\"",
      "'",
  };
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    for (std::size_t i = 0; i < hostile.size(); ++i) {
      store->SetInt(hostile[i], static_cast<std::int32_t>(i));
      store->SetString("value " + std::to_string(i), hostile[i]);
    }
    store->Save();
    store->DeleteKey("' OR '1'='1");  // must delete that one key, not every row
    store->Save();
  }
  auto store = PrefStore::Open(file);
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    SCOPED_TRACE(hostile[i]);
    EXPECT_EQ(store->GetString("value " + std::to_string(i)), hostile[i]);
    if (hostile[i] == "' OR '1'='1")
      EXPECT_FALSE(store->HasKey(hostile[i]));
    else
      EXPECT_EQ(store->GetInt(hostile[i], -1), static_cast<std::int32_t>(i));
  }
  EXPECT_FALSE(store->HasKey("' OR 1=1 --"));
  EXPECT_EQ(FileEntries(file).size(), 2 * hostile.size() - 1);
}

// Rows put into the file by hand or by another tool: the readable ones load, the others are
// skipped with a log line and left in the file, which is not treated as damaged.
TEST_F(PrefStoreTest, RowsWrittenFromOutsideLoadOrAreSkipped) {
  const std::string file = PathOf("prefs.sqlite3");
  PrefStore::Open(file).reset();
  ExecSql(file,
          "INSERT INTO prefs VALUES ('idioma', 'string', 'ES'), ('volume', 'float', 1), ('n', 'int', 7),"
          " ('badType', 'banana', 'x'), ('bigInt', 'int', 5000000000), ('textInt', 'int', '12'),"
          " ('blobString', 'string', x'00ff'), ('hugeFloat', 'float', 1e300);");
  {
    auto store = PrefStore::Open(file);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetString("idioma"), "ES");
    EXPECT_EQ(store->GetFloat("volume"), 1.0f);
    EXPECT_EQ(store->GetInt("n"), 7);
    for (const char* bad : {"badType", "bigInt", "textInt", "blobString", "hugeFloat"}) EXPECT_FALSE(store->HasKey(bad)) << bad;
    const std::vector<std::string> skipped = LinesContaining("prefs: skipped");
    ASSERT_EQ(skipped.size(), 1u) << "one line tells of every skipped row";
    EXPECT_NE(skipped[0].find("skipped 5 entries in " + file), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[0].find("the first is \"badType\" (unknown type \"banana\")"), std::string::npos) << skipped[0];
    store->SetInt("bigInt", 3);  // overwriting a skipped row works
    store->Save();
  }
  EXPECT_FALSE(Exists(file + ".damaged-1"));
  EXPECT_EQ(FileEntries(file).size(), 8u);
  EXPECT_EQ(PrefStore::Open(file)->GetInt("bigInt"), 3);
}

// A file full of unreadable rows (a broken tool, a hand edit gone wrong) costs one log line at
// start, not one per row.
TEST_F(PrefStoreTest, ManyUnreadableRowsGiveOneSummaryLine) {
  const std::string file = PathOf("prefs.sqlite3");
  PrefStore::Open(file).reset();
  constexpr int kBadRows = 20000;  // more than the log's ring buffer holds
  ExecSql(file,
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kBadRows) +
              ") INSERT INTO prefs SELECT 'bad' || i, 'int', 'text' FROM n;"
              "INSERT INTO prefs VALUES ('good', 'int', 5);");
  Log::Clear();
  auto store = PrefStore::Open(file);
  EXPECT_EQ(store->GetInt("good"), 5);
  EXPECT_EQ(store->Entries().size(), 1u);
  const std::vector<std::string> skipped = LinesContaining("prefs: skipped");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("skipped " + std::to_string(kBadRows) + " entries"), std::string::npos) << skipped[0];
  EXPECT_NE(skipped[0].find("\"bad1\" (the value is not a valid int)"), std::string::npos) << skipped[0];
  EXPECT_LT(Log::Lines().size(), 5u);
}

// ---- the static facade ------------------------------------------------------------------------

using PlayerPrefsTest = PrefFixture;

TEST_F(PlayerPrefsTest, WithoutAFileValuesLiveInMemoryUntilClose) {
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("RateAppeared", 1);
  PlayerPrefs::SetString("CharacterPP3", "1#2#0");
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
  EXPECT_EQ(PlayerPrefs::GetInt("RateAppeared"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP3"), "1#2#0");
  EXPECT_FALSE(PlayerPrefs::WaitUntilDurable());  // nothing is on disk
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("RateAppeared"));
}

TEST_F(PlayerPrefsTest, OpenSaveCloseAndOpenAgain) {
  const std::string file = PathOf("prefs.sqlite3");
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::Current().Path(), file);
  PlayerPrefs::SetString("AAA12", "0#1#2#3#4#5");
  PlayerPrefs::SetFloat("speed", 1.5f);
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::WaitUntilDurable());
  PlayerPrefs::SetInt("unsaved", 1);  // Close() saves it, as quitting does
  PlayerPrefs::Close();

  PlayerPrefs::Open(file);
  const std::vector<PrefEntry> expected = {{"AAA12", PrefType::String, 0, 0.0f, "0#1#2#3#4#5"},
                                           {"speed", PrefType::Float, 0, 1.5f, ""},
                                           {"unsaved", PrefType::Int, 1, 0.0f, ""}};
  EXPECT_EQ(PlayerPrefs::Entries(), expected);
  PlayerPrefs::OpenInMemory();
  EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

// The default place is SDL's folder for the app, with an empty organisation name.
TEST_F(PlayerPrefsTest, EmptyPathUsesTheAppFolder) {
  struct Case {
    const char* xdgDataHome;  // null = unset, so SDL falls back to $HOME/.local/share
    std::string expected;
  };
  const std::string home = PathOf("home");
  const std::string xdg = PathOf("xdg");
  const std::vector<Case> cases = {{xdg.c_str(), xdg + "/casita/prefs.sqlite3"},
                                   {nullptr, home + "/.local/share/casita/prefs.sqlite3"}};
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ::setenv("HOME", home.c_str(), 1);
    if (c.xdgDataHome) ::setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PrefStore::DefaultPath(), c.expected);
    PlayerPrefs::Open("");
    EXPECT_EQ(PlayerPrefs::Current().Path(), c.expected);
    PlayerPrefs::SetInt("here", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(FileEntries(c.expected).size(), 1u);
  }
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace casita
