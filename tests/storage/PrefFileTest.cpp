// What the preference store does with files it cannot use: damaged ones are moved aside and kept,
// unwritable places fall back to memory, and a file that refuses commits loses nothing.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <random>
#include <thread>

#include "storage/PrefFixture.h"

namespace casita {
namespace {

using PrefFileTest = PrefFixture;

// ---- damaged files ----------------------------------------------------------------------------

struct DamageCase {
  // Becomes the last part of the test's name through the generator at the instantiation, so it
  // must be unique and made of characters GoogleTest accepts there.
  const char* name;
  // Writes the damaged file at the given path.
  void (*make)(const std::string& file);
};

void RandomBytes(const std::string& file) {
  // A fixed seed makes the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(4096, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  PrefFixture::WriteBytes(file, bytes);
}
void PlainText(const std::string& file) { PrefFixture::WriteBytes(file, "idioma=ES\nRateAppeared=1\n"); }
void SqliteHeaderThenGarbage(const std::string& file) {
  // The 15 letters and the zero byte form SQLite's 16-byte file header; with 4080 more bytes the
  // file is 4096 long. The zero is added as a char because a string built from a literal stops at
  // it.
  std::string bytes = std::string("SQLite format 3") + '\0' + std::string(4080, '\x5a');
  PrefFixture::WriteBytes(file, bytes);
}
void WrongColumns(const std::string& file) {
  // A healthy database with a table of the expected name, but without the key, type and value
  // columns that FileEntries selects. Only a look at the columns can tell it apart.
  PrefFixture::ExecSql(file, "CREATE TABLE prefs (name TEXT, number INTEGER); INSERT INTO prefs VALUES ('a', 1);");
}
void SomethingElse(const std::string& file) {
  // Also healthy, but with no prefs table at all: it belongs to some other program, and its
  // contents must survive the move.
  PrefFixture::ExecSql(file, "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}
// A real preference file with its second half gone, as a full disk or a bad copy leaves it.
void CutShort(const std::string& file) {
  {
    // The inner scope closes the store, which writes its changes, before the bytes are read. 400
    // values of 300 characters are at least 120000 bytes, so cutting the file in half takes real
    // content away.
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
  // Cleared after the file is made, because CutShort opens a store itself and its log lines must
  // not count here.
  Log::Clear();
  // Taken before the store sees the file, as the reference for a byte-for-byte comparison with the
  // copy that was moved aside.
  const std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());
  {
    auto store = PrefStore::Open(file);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("after", 1);
    store->Save();
    // True means that the entry has reached the disk, so the fresh file works as a real store and
    // not just as a cache.
    EXPECT_TRUE(store->WaitUntilDurable());
  }
  EXPECT_EQ(ReadBytes(file + ".damaged-1"), original);
  const std::vector<std::string> lines = Log::Lines();
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find(".damaged-1") != std::string::npos; });
  ASSERT_NE(line, lines.end()) << "no log line names the moved file";
  // Searching backwards from position 0 can match only at the start, so this tests that the line
  // begins with the prefix.
  EXPECT_EQ(line->rfind("prefs: ", 0), 0u) << *line;

  Log::Clear();
  // A second opening shows that the replacement is itself a valid preference file: it keeps its
  // entry and is not taken for damaged.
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
  // Number 2 has only a journal and no main file, yet it counts as taken. Moving the damaged file
  // to that number would put it beside a journal that is not its own, so the next free number is
  // 3.
  WriteBytes(file + ".damaged-2-wal", "second's journal");
  RandomBytes(file);
  const std::string original = ReadBytes(file);
  // Opening alone triggers the move; the store is closed at once so that nothing else touches the
  // files.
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
  // The fresh store may have a journal of its own or none, in which case ReadBytes gives an empty
  // string. Either is fine, as long as the old content is gone from this name.
  EXPECT_NE(ReadBytes(file + "-wal"), "old journal");
}

// A database in WAL mode whose file is not a preference file, with rows still in its journal:
// both files move aside unchanged (nothing is folded from one into the other first).
TEST_F(PrefFileTest, AWalDatabaseMovesAsideWithItsJournalUntouched) {
  const std::string file = PathOf("prefs.sqlite3");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally folds the journal into the database and deletes it. With
  // this switched off, the rows stay in the -wal file for the test to find.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores (who, points);"
                             "INSERT INTO scores VALUES ('a', 1);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Both files are read after the connection is closed, so they hold exactly what the store will
  // meet.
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
  // Four ways to fail: the parent is a plain file, a folder would have to be made below a plain
  // file, the path itself is a folder, and /proc takes no new folders. The last three do not
  // depend on file permissions, so they also hold for root.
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
    // The log is cleared for each place, so this asks for exactly one line per failed opening, not
    // one for each later save.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("prefs: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("in memory only"), std::string::npos) << lines[0];

    PlayerPrefs::SetString("CharacterPP1", "2#0#1");
    PlayerPrefs::Save();
    // Memory is never durable, so the wait reports false even after Save, while the value can
    // still be read back in the session.
    EXPECT_FALSE(PlayerPrefs::WaitUntilDurable());
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP1"), "2#0#1");
  }
  PlayerPrefs::Close();
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a folder in the way is not moved or filled";
}

// ---- things that are not regular files ---------------------------------------------------------

struct NodeCase {
  // Names the test and also appears in the skip message.
  const char* name;
  // Makes the node at the path; false when this machine does not allow it (mknod needs root).
  bool (*make)(const std::string& path);
};

// Opening a FIFO for reading normally blocks until a writer appears, so a store that opened the
// path before checking its type could hang here.
bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
bool MakeFolder(const std::string& path) { return std::filesystem::create_directory(path); }
// A copy of /dev/full: reads give zeros, writes fail.
bool MakeDevice(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0; }
bool MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  // The path is shorter than the field and the address was zeroed, so a zero byte follows the
  // copied characters.
  std::copy(path.begin(), path.end(), address.sun_path);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);  // the node stays on disk
  return bound;
}

class NonRegularFileTest : public PrefFixture, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NonRegularFileTest, IsLeftAloneAndTheSessionKeepsItsPreferencesInMemory) {
  // A short folder name: a socket's path must fit in sockaddr_un.
  const std::string file = PathOf("p");
  if (!GetParam().make(file)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  struct stat before {};
  // lstat describes the node itself without opening it, which matters for a FIFO or a device.
  ASSERT_EQ(::lstat(file.c_str(), &before), 0);
  Log::Clear();

  PlayerPrefs::Open(file);
  EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
  PlayerPrefs::SetString("CharacterPP2", "1#1#1");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetString("CharacterPP2"), "1#1#1");
  PlayerPrefs::Close();

  struct stat after {};
  ASSERT_EQ(::lstat(file.c_str(), &after), 0) << "the node was moved away";
  // The same inode shows that the node was not replaced by a new one of the same name. The mode
  // covers its type and permissions, and the device number tells which device it stands for.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_FALSE(Exists(file + ".damaged-1"));
  // SQLite puts its journals beside the database, so either of these would show that it had begun
  // to work on the node.
  EXPECT_FALSE(Exists(file + "-wal"));
  EXPECT_FALSE(Exists(file + "-journal"));
  const std::vector<std::string> lines = LinesContaining("prefs: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is not a regular file"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("in memory only"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Nodes, NonRegularFileTest,
                         ::testing::Values(NodeCase{"Device", MakeDevice}, NodeCase{"Fifo", MakeFifo},
                                           NodeCase{"Socket", MakeSocket}, NodeCase{"Folder", MakeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- files that can be read but not written ---------------------------------------------------

// Runs the rest of a scope as an ordinary user: root may write anything, so a test run as root
// gives up its rights for a while to meet the file's permissions.
class AsOrdinaryUser {
 public:
  static constexpr uid_t kNobody = 65534;
  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    // The group goes first, because without root's user id the process may no longer change its
    // group. Only the effective ids change, so the destructor can take root back. A run that is
    // not root changes nothing and stays Ok.
    if (wasRoot_) ok_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  ~AsOrdinaryUser() {
    if (!wasRoot_) return;
    // The reverse order: the user id must be root again before the group can be restored. Going on
    // after a failure would run the later tests with the wrong rights, so the process stops.
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  bool Ok() const { return ok_; }

 private:
  bool wasRoot_;
  bool ok_ = true;
};

struct ReadOnlyCase {
  const char* name;
  // The two modes are set separately because SQLite needs both: write access to the file, and to
  // its folder for the journal. A writable file in a read-only folder is therefore still unusable
  // for saving.
  mode_t fileMode;
  mode_t folderMode;
};

class ReadOnlyFileTest : public PrefFixture, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFileTest, TheSavedEntriesLoadAndChangesStayInMemory) {
  const std::string folder = PathOf("data");
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/prefs.sqlite3";
  {
    // Closing this store writes the three entries that the log line must count below.
    auto store = PrefStore::Open(file);
    store->SetString("CharacterPP4", "2#3#1");
    store->SetInt("RateAppeared", 1);
    store->SetString("AAA7", "1.5#-2#0#0#-1#3");
  }
  const std::string original = ReadBytes(file);
  ASSERT_EQ(::chmod(file.c_str(), GetParam().fileMode), 0);
  ASSERT_EQ(::chmod(folder.c_str(), GetParam().folderMode), 0);
  Log::Clear();
  {
    // Lives only in this block, so the original rights are back before the modes are reset.
    AsOrdinaryUser user;
    ASSERT_TRUE(user.Ok());
    PlayerPrefs::Open(file);
    EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP4"), "2#3#1");
    EXPECT_EQ(PlayerPrefs::GetInt("RateAppeared"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("AAA7"), "1.5#-2#0#0#-1#3");
    PlayerPrefs::SetString("CharacterPP4", "0#0#0");
    PlayerPrefs::Save();
    // The change covers the loaded value for this session, while the file keeps the old one, as
    // the comparison of its bytes at the end shows.
    EXPECT_EQ(PlayerPrefs::GetString("CharacterPP4"), "0#0#0");
    EXPECT_FALSE(PlayerPrefs::WaitUntilDurable());
    // Closed while the rights are still reduced; a store closed as root would no longer be held
    // back by the permissions.
    PlayerPrefs::Close();
  }
  ::chmod(folder.c_str(), 0755);
  ::chmod(file.c_str(), 0644);
  const std::vector<std::string> lines = LinesContaining("prefs: ");
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[1]);
  EXPECT_NE(lines[0].find("cannot write " + file), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("read its 3 entries"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("kept in memory only"), std::string::npos) << lines[0];
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_FALSE(Exists(file + ".damaged-1"));
}

INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyFileTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", 0444, 0755},
                                           ReadOnlyCase{"ReadOnlyFolder", 0644, 0555},
                                           ReadOnlyCase{"Both", 0444, 0555}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a file that refuses commits --------------------------------------------------------------

// Another connection holding the write lock, as a second copy of the game or a developer's
// sqlite3 shell can.
class WriteLock {
 public:
  explicit WriteLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    // IMMEDIATE takes the write lock at once, before any change is made. Readers are still let in,
    // so FileEntries can look at the file while the lock is held.
    ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { Release(); }
  bool Ok() const { return ok_; }
  // May be called more than once: after the first call db_ is null, the rollback is skipped and
  // closing a null handle does nothing. The destructor relies on this when a test has released the
  // lock itself.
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
    // The base class makes the test's folder, so it must run before the store is opened there. The
    // store opens before any lock is taken, which keeps these tests to saving and closing.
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
  // Declared after store_ and so destroyed before it: a lock still held when a test ends is gone
  // by the time the store closes.
  std::unique_ptr<WriteLock> lock_;
};

TEST_F(LockedFileTest, ARefusedCommitIsReportedKeptAndWrittenWithTheNextSave) {
  store_->SetInt("a", 1);
  store_->Save();
  ASSERT_TRUE(store_->WaitUntilDurable());

  Lock();
  store_->SetInt("b", 2);
  // A deletion is held back like a change. If it were lost with the refused commit, "a" would
  // still be in the file at the end.
  store_->DeleteKey("a");
  store_->Save();
  EXPECT_FALSE(store_->WaitUntilDurable());
  EXPECT_TRUE(Log::Contains("prefs: could not save to " + file_));
  EXPECT_EQ(FileEntries(file_), (std::vector<PrefEntry>{{"a", PrefType::Int, 1, 0.0f, ""}}))
      << "the file keeps the last state that was committed";

  lock_->Release();
  // The next save carries all three changes: "b" and the deletion of "a" from the refused commit,
  // and the new "c".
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
  // Nothing has changed since the refused save, so this passes only if Save also tries again what
  // is still held.
  store_->Save();
  EXPECT_TRUE(store_->WaitUntilDurable());
  EXPECT_EQ(FileEntries(file_).size(), 1u);
}

TEST_F(LockedFileTest, AShortLockOnlyDelaysTheCommit) {
  Lock();
  store_->SetString("AAA1", "0#0#0#0#0#0");
  store_->Save();
  // The same thread releases the lock after Save has returned, so Save must not wait for the
  // commit. The 150 ms must stay below the time the store keeps trying, or the failure line would
  // appear in the log.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  lock_->Release();
  EXPECT_TRUE(store_->WaitUntilDurable());
  EXPECT_EQ(FileEntries(file_).size(), 1u);
  EXPECT_FALSE(Log::Contains("prefs: could not save"));
}

// Another program holding the whole file locked, readers included, as a second copy of the
// game does while it opens the file, or a sqlite3 shell in exclusive locking mode.
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    // In WAL mode BEGIN EXCLUSIVE alone still admits readers; the exclusive locking mode shuts
    // them out as well. The SELECT makes the connection really read the file and needs the prefs
    // table, so a store must have created the file before.
    ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;", nullptr,
                       nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveLock() { Release(); }
  bool Ok() const { return ok_; }
  void Release() {
    if (db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode a connection keeps its lock after COMMIT, so it is the closing
    // that lets others in.
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

using LockedAtStartTest = PrefFixture;

TEST_F(LockedAtStartTest, AShortLockDelaysTheStartAndTheEntriesLoad) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    store->SetString("CharacterPP1", "4#4#4");
  }
  auto lock = std::make_unique<ExclusiveLock>(file);
  ASSERT_TRUE(lock->Ok());
  // Open waits in the test's own thread, so the lock has to be released from another one. The 700
  // ms must stay below the time that Open is willing to wait.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    lock->Release();
  });
  Log::Clear();
  auto store = PrefStore::Open(file);
  // Joined before the checks, so the other thread is finished with the lock and the test cannot
  // end while it runs.
  release.join();
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetString("CharacterPP1"), "4#4#4");
  store->SetInt("RateAppeared", 1);
  store->Save();
  EXPECT_TRUE(store->WaitUntilDurable());
  // The entry from before the lock and the new one: the late start neither lost nor replaced what
  // was in the file.
  EXPECT_EQ(FileEntries(file).size(), 2u);
  EXPECT_FALSE(Log::Contains("locked"));
}

TEST_F(LockedAtStartTest, ALongLockIsWaitedOutAndTheSessionsSavesReachTheFile) {
  const std::string file = PathOf("prefs.sqlite3");
  {
    auto store = PrefStore::Open(file);
    store->SetString("CharacterPP1", "4#4#4");
  }
  ExclusiveLock lock(file);
  ASSERT_TRUE(lock.Ok());
  Log::Clear();
  // Returns while the lock is still held, with a store that is tied to the file but has not been
  // able to read its entries.
  auto store = PrefStore::Open(file);
  ASSERT_FALSE(store->IsInMemory()) << "the session was given up on";
  EXPECT_EQ(store->Path(), file);
  EXPECT_TRUE(Log::Contains("prefs: " + file + " is locked by another program"));
  store->SetString("AAA3", "0#0#0#0#-1#0");
  store->Save();
  EXPECT_FALSE(store->WaitUntilDurable()) << "nothing can be on disk while the lock holds";
  lock.Release();

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // No Save is called here, so the store has to notice the free file by itself. FileEntries gives
  // an empty list when it cannot read, which just means another round. The deadline turns a store
  // that never writes into a failed comparison instead of an endless loop.
  while (FileEntries(file).size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // In key order, as FileEntries sorts them. The late save must be merged with the rows already
  // there, not written in their place.
  const std::vector<PrefEntry> expected = {{"AAA3", PrefType::String, 0, 0.0f, "0#0#0#0#-1#0"},
                                           {"CharacterPP1", PrefType::String, 0, 0.0f, "4#4#4"}};
  EXPECT_EQ(FileEntries(file), expected) << "the session's save, and the entry it could not read, both kept";
  store->SetInt("later", 2);
  store->Save();
  EXPECT_TRUE(store->WaitUntilDurable());
  EXPECT_TRUE(Log::Contains("can be used now"));
}

TEST_F(LockedFileTest, ClosingGivesUpWithALogLineInsteadOfHanging) {
  Lock();
  store_->SetInt("lost", 1);
  // Destroys the store while the lock is held, so its last attempt to write has to end on its own.
  store_.reset();
  EXPECT_TRUE(Log::Contains("prefs: could not save the last changes to " + file_));
  lock_->Release();
  // Read after the release, to show that the change reported as lost was not written late.
  EXPECT_TRUE(FileEntries(file_).empty());
}

}  // namespace
}  // namespace casita
