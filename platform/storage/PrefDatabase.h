// The SQLite file behind a preference store: opening and checking it, loading every entry, and
// committing a batch of changes as one transaction. Internal to platform/storage: PrefStore opens
// it on the main thread, then hands it to its writer thread, so one thread uses it at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/storage/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace casita {

// ---- types ----------------------------------------------------------------------------------

// The changes of one or more Save() calls, in effect order: first clear everything (when
// `clearAll`), then write each key's value, or delete the key where the value is empty.
struct PrefBatch {
  bool clearAll = false;
  std::map<std::string, std::optional<PrefValue>, std::less<>> changes;

  bool Empty() const { return !clearAll && changes.empty(); }
  // Folds a later batch into this one, so that committing the result equals committing both.
  void Append(PrefBatch&& later);
};

class PrefDatabase {
 public:
  enum class Status {
    Ok,
    Damaged,   // not a database, corrupt, or not laid out as a preference file: move it aside
    Busy,      // another connection holds a lock on it: worth trying again a little later
    Unusable,  // cannot be opened or written here (folder, permissions, I/O)
  };
  struct Opened {
    std::unique_ptr<PrefDatabase> db;  // set only when status is Ok
    Status status = Status::Unusable;
    std::string reason;                // why, for the log, when not Ok
  };

  // Opens (creating it if missing) and checks the file, then loads every valid entry into
  // `values`. Entries that cannot be read are skipped; one log line gives their count and the
  // first of them.
  static Opened Open(const std::string& path, PrefMap& values);
  // Reads the entries of a file that may not be written (read-only file or folder) without
  // writing anything, not even a journal. False, with `reason` set and `values` empty, when the
  // file cannot be read, is damaged or is not a preference file.
  static bool ReadOnly(const std::string& path, PrefMap& values, std::string& reason);

  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // One transaction. False, with `error` set, when nothing of the batch was committed.
  bool Commit(const PrefBatch& batch, std::string& error);

 private:
  explicit PrefDatabase(sqlite3* db) : db_(db) {}

  struct Failure {
    Status status;
    std::string reason;
  };
  std::optional<Failure> Check(bool& needsTable);
  std::optional<Failure> Prepare();
  std::optional<Failure> Load(PrefMap& values);
  std::optional<Failure> FailureFromLastError(std::string_view during) const;
  bool Exec(const char* sql, std::string& error);
  bool Step(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  std::string path_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace casita
