// What the preference store does with files it cannot use: damaged ones are moved aside and kept,
// unwritable places fall back to memory, and a file that refuses commits loses nothing.
#include <random>
#include <thread>

#include "storage/PrefFixture.h"

namespace casita {
namespace {

using PrefFileTest = PrefFixture;

// ---- damaged files ----------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  // Writes the damaged file at the given path.
  void (*make)(const std::string& file);
};

void RandomBytes(const std::string& file) {
  std::mt19937 random(7);
  std::string bytes(4096, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  PrefFixture::WriteBytes(file, bytes);
}
void PlainText(const std::string& file) { PrefFixture::WriteBytes(file, "idioma=ES\nRateAppeared=1\n"); }
void SqliteHeaderThenGarbage(const std::string& file) {
  std::string bytes = std::string("SQLite format 3") + '\0' + std::string(4080, '\x5a');
  PrefFixture::WriteBytes(file, bytes);
}
void WrongColumns(const std::string& file) {
  PrefFixture::ExecSql(file, "CREATE TABLE prefs (name TEXT, number INTEGER); INSERT INTO prefs VALUES ('a', 1);");
}
void SomethingElse(const std::string& file) {
  PrefFixture::ExecSql(file, "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}
// A real preference file with its second half gone, as a full disk or a bad copy leaves it.
void CutShort(const std::string& file) {
  {
    auto store = PrefStore::Open(file);
    for (int i = 0; i < 400; ++i) store->SetString("AAA" + std::to_string(i), std::string(300, 'r'));
  }
  const std::string bytes = PrefFixture::ReadBytes(file);
  PrefFixture::WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

class DamagedFileTest : public PrefFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideKeptAndTheStoreStartsEmptyAndWorks) {
  const std::string file = PathOf("prefs.sqlite3");
  GetParam().make(file);
  Log::Clear();
  const std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());
  {
    auto store = PrefStore::Open(file);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("after", 1);
    store->Save();
    EXPECT_TRUE(store->WaitUntilDurable());
  }
  EXPECT_EQ(ReadBytes(file + ".damaged-1"), original);
  const std::vector<std::string> lines = Log::Lines();
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find(".damaged-1") != std::string::npos; });
  ASSERT_NE(line, lines.end()) << "no log line names the moved file";
  EXPECT_EQ(line->rfind("prefs: ", 0), 0u) << *line;

  Log::Clear();
  auto reopened = PrefStore::Open(file);
  EXPECT_EQ(reopened->GetInt("after"), 1);
  EXPECT_FALSE(Exists(file + ".damaged-2")) << "the new file must open cleanly";
  EXPECT_FALSE(Log::Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamageCase{"RandomBytes", RandomBytes},
                                           DamageCase{"PlainText", PlainText},
                                           DamageCase{"SqliteHeaderThenGarbage", SqliteHeaderThenGarbage},
                                           DamageCase{"WrongColumns", WrongColumns},
                                           DamageCase{"SomethingElse", SomethingElse},
                                           DamageCase{"CutShort", CutShort}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefFileTest, EarlierDamagedCopiesAreNeverOverwritten) {
  const std::string file = PathOf("prefs.sqlite3");
  WriteBytes(file + ".damaged-1", "first");
  WriteBytes(file + ".damaged-2-wal", "second's journal");
  RandomBytes(file);
  const std::string original = ReadBytes(file);
  PrefStore::Open(file).reset();
  EXPECT_EQ(ReadBytes(file + ".damaged-1"), "first");
  EXPECT_EQ(ReadBytes(file + ".damaged-2-wal"), "second's journal");
  EXPECT_EQ(ReadBytes(file + ".damaged-3"), original);
}

// A journal left beside a damaged file belongs to it: it moves along, so that it is neither lost
// nor replayed into the fresh file.
TEST_F(PrefFileTest, JournalFilesMoveWithTheDamagedFile) {
  const std::string file = PathOf("prefs.sqlite3");
  RandomBytes(file);
  WriteBytes(file + "-wal", "old journal");
  PrefStore::Open(file).reset();
  EXPECT_EQ(ReadBytes(file + ".damaged-1-wal"), "old journal");
  EXPECT_NE(ReadBytes(file + "-wal"), "old journal");
}

// A database in WAL mode whose file is not a preference file, with rows still in its journal:
// both files move aside unchanged (nothing is folded from one into the other first).
TEST_F(PrefFileTest, AWalDatabaseMovesAsideWithItsJournalUntouched) {
  const std::string file = PathOf("prefs.sqlite3");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores (who, points);"
                             "INSERT INTO scores VALUES ('a', 1);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const std::string original = ReadBytes(file);
  const std::string journal = ReadBytes(file + "-wal");
  ASSERT_FALSE(journal.empty());

  auto store = PrefStore::Open(file);
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(ReadBytes(file + ".damaged-1"), original);
  EXPECT_EQ(ReadBytes(file + ".damaged-1-wal"), journal);
}

// ---- places that cannot be written ------------------------------------------------------------

TEST_F(PrefFileTest, UnwritablePlacesFallBackToMemoryWithALogLine) {
  const std::string blocker = PathOf("blocker");  // a plain file where a folder should be
  WriteBytes(blocker, "not a folder");
  const std::string folder = PathOf("a folder");
  std::filesystem::create_directories(folder);
  const std::vector<std::string> places = {blocker + "/prefs.sqlite3", blocker + "/deeper/prefs.sqlite3",
                                           folder, "/proc/casita-nowhere/prefs.sqlite3"};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    Log::Clear();
    PlayerPrefs::Open(place);
    PrefStore& store = PlayerPrefs::Current();
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(store.Path().empty());
    const std::vector<std::string> lines = Log::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("prefs: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("in memory only"), std::string::npos) << lines[0];

    PlayerPrefs::SetString("CharacterPP1", "2#0#1");
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::WaitUntilDurable());
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP1"), "2#0#1");
  }
  PlayerPrefs::Close();
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a folder in the way is not moved or filled";
}

// ---- a file that refuses commits --------------------------------------------------------------

// Another connection holding the write lock, as a second copy of the game or a developer's
// sqlite3 shell can.
class WriteLock {
 public:
  explicit WriteLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { Release(); }
  bool Ok() const { return ok_; }
  void Release() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

class LockedFileTest : public PrefFixture {
 protected:
  void SetUp() override {
    PrefFixture::SetUp();
    file_ = PathOf("prefs.sqlite3");
    store_ = PrefStore::Open(file_);
    ASSERT_FALSE(store_->IsInMemory());
  }
  void Lock() {
    lock_ = std::make_unique<WriteLock>(file_);
    ASSERT_TRUE(lock_->Ok());
  }

  std::string file_;
  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<WriteLock> lock_;
};

TEST_F(LockedFileTest, ARefusedCommitIsReportedKeptAndWrittenWithTheNextSave) {
  store_->SetInt("a", 1);
  store_->Save();
  ASSERT_TRUE(store_->WaitUntilDurable());

  Lock();
  store_->SetInt("b", 2);
  store_->DeleteKey("a");
  store_->Save();
  EXPECT_FALSE(store_->WaitUntilDurable());
  EXPECT_TRUE(Log::Contains("prefs: could not save to " + file_));
  EXPECT_EQ(FileEntries(file_), (std::vector<PrefEntry>{{"a", PrefType::Int, 1, 0.0f, ""}}))
      << "the file keeps the last state that was committed";

  lock_->Release();
  store_->SetInt("c", 3);
  store_->Save();
  EXPECT_TRUE(store_->WaitUntilDurable());
  EXPECT_TRUE(Log::Contains("prefs: saving to " + file_ + " works again"));
  const std::vector<PrefEntry> expected = {{"b", PrefType::Int, 2, 0.0f, ""}, {"c", PrefType::Int, 3, 0.0f, ""}};
  EXPECT_EQ(FileEntries(file_), expected);
}

TEST_F(LockedFileTest, AnEmptySaveRetriesHeldChanges) {
  Lock();
  store_->SetString("held", "yes");
  store_->Save();
  EXPECT_FALSE(store_->WaitUntilDurable());
  lock_->Release();
  store_->Save();
  EXPECT_TRUE(store_->WaitUntilDurable());
  EXPECT_EQ(FileEntries(file_).size(), 1u);
}

TEST_F(LockedFileTest, AShortLockOnlyDelaysTheCommit) {
  Lock();
  store_->SetString("AAA1", "0#0#0#0#0#0");
  store_->Save();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  lock_->Release();
  EXPECT_TRUE(store_->WaitUntilDurable());
  EXPECT_EQ(FileEntries(file_).size(), 1u);
  EXPECT_FALSE(Log::Contains("prefs: could not save"));
}

TEST_F(LockedFileTest, ClosingGivesUpWithALogLineInsteadOfHanging) {
  Lock();
  store_->SetInt("lost", 1);
  store_.reset();
  EXPECT_TRUE(Log::Contains("prefs: could not save the last changes to " + file_));
  lock_->Release();
  EXPECT_TRUE(FileEntries(file_).empty());
}

}  // namespace
}  // namespace casita
