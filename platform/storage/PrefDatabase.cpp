// The preference file on SQLite: one table (key, type, value), WAL journal, synchronous=FULL so a
// commit survives a crash of the app or the device, and parameterised statements only, so a key
// or value is always stored as plain text whatever it holds.
#include "platform/storage/PrefDatabase.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace casita {
namespace {

// ---- constants --------------------------------------------------------------------------------

// How long a commit waits for another connection (a second copy of the game, a developer's
// sqlite3 shell) to let go of the file before the attempt fails.
constexpr int kBusyTimeoutMs = 500;
// Keys are echoed into the log; very long ones are cut.
constexpr std::size_t kLoggedKeyChars = 80;

constexpr const char* kCreateSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";
constexpr const char* kLoadSql = "SELECT key, type, value FROM prefs";

// ---- helpers ----------------------------------------------------------------------------------

std::string Printable(std::string_view key) {
  std::string out;
  for (char c : key.substr(0, kLoggedKeyChars))
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (key.size() > kLoggedKeyChars) out += "...";
  return out;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The stored value of one row, if it fits the row's type. NaN goes in as NULL (SQLite has no
// NaN), so a NULL float comes back as NaN.
std::optional<PrefValue> ReadValue(PrefType type, sqlite3_stmt* row, int column) {
  const int storage = sqlite3_column_type(row, column);
  switch (type) {
    case PrefType::Int: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(row, column);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PrefValue(static_cast<std::int32_t>(v));
    }
    case PrefType::Float: {
      if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      const double v = sqlite3_column_double(row, column);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
      return PrefValue(static_cast<float>(v));
    }
    case PrefType::String:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return PrefValue(ColumnString(row, column));
  }
  return std::nullopt;
}

// True when the file exists, is not empty and does not start like an SQLite database. Checked
// before SQLite opens it, because SQLite would otherwise reset a journal file lying beside it.
bool IsForeignFile(const std::string& path) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::ifstream in(path, std::ios::binary);
  char header[16];
  in.read(header, sizeof header);
  const auto got = static_cast<std::size_t>(in.gcount());
  return got > 0 && std::string_view(header, got) != kMagic;
}

// `path` as the path part of an SQLite file: URI (the characters that URIs reserve escaped).
std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Statement {
  sqlite3_stmt* raw = nullptr;
  ~Statement() { sqlite3_finalize(raw); }
};

}  // namespace

// ---- batches ----------------------------------------------------------------------------------

void PrefBatch::Append(PrefBatch&& later) {
  if (later.clearAll) {
    clearAll = true;
    changes.clear();
  }
  while (!later.changes.empty()) {
    auto node = later.changes.extract(later.changes.begin());
    auto result = changes.insert(std::move(node));
    if (!result.inserted) result.position->second = std::move(result.node.mapped());
  }
}

// ---- opening ----------------------------------------------------------------------------------

PrefDatabase::Opened PrefDatabase::Open(const std::string& path, PrefMap& values) {
  if (IsForeignFile(path)) return {nullptr, Status::Damaged, "it is not a database file"};
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw));  // closes `raw` on every return
  db->path_ = path;
  if (rc != SQLITE_OK) return {nullptr, Status::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a WAL into it: a damaged file
  // and its journal are moved aside exactly as they were found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly opens a file it may not write read-only; our saves would all fail later.
  if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, Status::Unusable, "the file cannot be written"};
  if (auto failure = db->Prepare()) return {nullptr, failure->status, failure->reason};
  if (auto failure = db->Load(values)) {
    values.clear();
    return {nullptr, failure->status, failure->reason};
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {std::move(db), Status::Ok, {}};
}

bool PrefDatabase::ReadOnly(const std::string& path, PrefMap& values, std::string& reason) {
  if (IsForeignFile(path)) {
    reason = "it is not a database file";
    return false;
  }
  // A file in WAL mode needs its shared-memory file to be read; where that cannot be made (a
  // read-only folder), the file is read as it stands on disk ("immutable").
  const std::string uri = "file:" + UriPath(path);
  for (const std::string& name : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
    values.clear();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw));
    db->path_ = path;
    if (rc != SQLITE_OK) {
      reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
      continue;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    bool needsTable = false;
    std::optional<Failure> failure = db->Check(needsTable);
    if (!failure && !needsTable) failure = db->Load(values);
    if (!failure) return true;
    reason = failure->reason;
    values.clear();
    if (failure->status == Status::Damaged) return false;
  }
  return false;
}

PrefDatabase::~PrefDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(clear_);
  sqlite3_close_v2(db_);  // the last connection folds the WAL back into the file
}

std::optional<PrefDatabase::Failure> PrefDatabase::FailureFromLastError(std::string_view during) const {
  const int code = sqlite3_extended_errcode(db_) & 0xff;
  const Status status = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Status::Damaged
                        : code == SQLITE_BUSY || code == SQLITE_LOCKED  ? Status::Busy
                                                                        : Status::Unusable;
  return Failure{status, std::string(during) + ": " + sqlite3_errmsg(db_)};
}

// Checks the file without writing to it: its pages, and that it is a preference file (or empty,
// in which case `needsTable`).
std::optional<PrefDatabase::Failure> PrefDatabase::Check(bool& needsTable) {
  {
    Statement check;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.raw, nullptr) != SQLITE_OK)
      return FailureFromLastError("reading the file");
    if (sqlite3_step(check.raw) != SQLITE_ROW) return FailureFromLastError("checking the file");
    const std::string verdict = ColumnString(check.raw, 0);
    if (verdict != "ok") return Failure{Status::Damaged, "the file is corrupt: " + verdict};
  }

  std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
  {
    Statement info;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info.raw, nullptr) != SQLITE_OK)
      return FailureFromLastError("reading the table");
    int rc;
    while ((rc = sqlite3_step(info.raw)) == SQLITE_ROW)
      columns.emplace_back(ColumnString(info.raw, 1), sqlite3_column_int(info.raw, 5));
    if (rc != SQLITE_DONE) return FailureFromLastError("reading the table");
  }
  const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
  needsTable = columns.empty();
  if (!needsTable && columns != expected)
    return Failure{Status::Damaged, "the prefs table does not have the columns key, type, value"};
  if (needsTable) {
    Statement count;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &count.raw, nullptr) != SQLITE_OK ||
        sqlite3_step(count.raw) != SQLITE_ROW)
      return FailureFromLastError("reading the table list");
    if (sqlite3_column_int(count.raw, 0) > 0)
      return Failure{Status::Damaged, "it is a database of something else: it has no prefs table"};
  }
  return std::nullopt;
}

// Checks the file before anything is written to it, so that a damaged file is moved aside exactly
// as it was found; then switches on the journal and creates the table in a new file.
std::optional<PrefDatabase::Failure> PrefDatabase::Prepare() {
  bool needsTable = false;
  if (auto failure = Check(needsTable)) return failure;
  {
    Statement mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.raw, nullptr) != SQLITE_OK ||
        sqlite3_step(mode.raw) != SQLITE_ROW)
      return FailureFromLastError("switching on the journal");
    // Some file systems cannot share the WAL index; the rollback journal is just as safe there.
    const std::string journal = ColumnString(mode.raw, 0);
    if (journal != "wal") Log::Write("prefs: " + path_ + " keeps the journal mode " + journal + " (WAL unavailable)");
  }
  std::string error;
  if (!Exec("PRAGMA synchronous=FULL", error)) return FailureFromLastError("setting synchronous=FULL");
  if (needsTable && !Exec(kCreateSql, error)) return FailureFromLastError("creating the table");

  if (sqlite3_prepare_v2(db_, kUpsertSql, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kRemoveSql, -1, &remove_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kClearSql, -1, &clear_, nullptr) != SQLITE_OK)
    return FailureFromLastError("preparing the statements");
  return std::nullopt;
}

// ---- loading ----------------------------------------------------------------------------------

std::optional<PrefDatabase::Failure> PrefDatabase::Load(PrefMap& values) {
  Statement rows;
  if (sqlite3_prepare_v2(db_, kLoadSql, -1, &rows.raw, nullptr) != SQLITE_OK)
    return FailureFromLastError("reading the entries");
  // A row written by hand or by a broken tool is left in the file and skipped here. However many
  // there are, one log line tells of them: the count and the first.
  std::size_t skippedCount = 0;
  std::string firstSkipped;
  const auto skip = [&](const std::string& key, const std::string& why) {
    if (skippedCount++ == 0) firstSkipped = "\"" + Printable(key) + "\" (" + why + ")";
  };
  int rc;
  while ((rc = sqlite3_step(rows.raw)) == SQLITE_ROW) {
    const std::string key = ColumnString(rows.raw, 0);
    if (sqlite3_column_type(rows.raw, 0) != SQLITE_TEXT) {
      skip(key, "its key is not text");
      continue;
    }
    const std::string typeName = ColumnString(rows.raw, 1);
    const std::optional<PrefType> type = PrefTypeFromName(typeName);
    if (!type) {
      skip(key, "unknown type \"" + Printable(typeName) + "\"");
      continue;
    }
    std::optional<PrefValue> value = ReadValue(*type, rows.raw, 2);
    if (!value) {
      skip(key, "the value is not a valid " + std::string(PrefTypeName(*type)));
      continue;
    }
    values.insert_or_assign(key, std::move(*value));
  }
  if (rc != SQLITE_DONE) return FailureFromLastError("reading the entries");
  if (skippedCount > 0)
    Log::Write("prefs: skipped " + std::to_string(skippedCount) + (skippedCount == 1 ? " entry" : " entries") +
               " in " + path_ + " that cannot be read; the first is " + firstSkipped);
  return std::nullopt;
}

// ---- committing -------------------------------------------------------------------------------

bool PrefDatabase::Exec(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

bool PrefDatabase::Step(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool PrefDatabase::Commit(const PrefBatch& batch, std::string& error) {
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  bool ok = !batch.clearAll || Step(clear_, error);
  for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_stmt* statement = it->second ? upsert_ : remove_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const std::optional<PrefValue>& value = it->second) {
      const std::string_view typeName = PrefTypeName(TypeOf(*value));
      sqlite3_bind_text(statement, 2, typeName.data(), static_cast<int>(typeName.size()), SQLITE_STATIC);
      if (const auto* i = std::get_if<std::int32_t>(&*value)) sqlite3_bind_int(statement, 3, *i);
      if (const auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(statement, 3, *f);
      if (const auto* s = std::get_if<std::string>(&*value))
        sqlite3_bind_text(statement, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    }
    ok = Step(statement, error);
  }
  if (ok) ok = Exec("COMMIT", error);
  if (!ok && sqlite3_get_autocommit(db_) == 0) {
    std::string ignored;
    Exec("ROLLBACK", ignored);
  }
  return ok;
}

}  // namespace casita
