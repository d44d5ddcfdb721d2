// A preference store: typed key-value entries kept in memory and saved to an SQLite file by a
// writer thread. Behaviours use the PlayerPrefs facade (platform/storage/PlayerPrefs.h), which
// says how; the engine and tests use PrefStore directly to hold a store of their own.
//
//   auto store = PrefStore::Open("/some/prefs.sqlite3");   // or PrefStore::OpenInMemory()
//   store->SetString("CharacterPP3", "1#2#0");
//   store->Save();              // hands the changes to the writer; no disk work on this thread
//   store->WaitUntilDurable();  // only where it must be on disk now (quitting, tests)
//
// One thread uses a store (the main thread); the writer thread is internal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/PrefDatabase.h"
#include "platform/storage/PrefEntry.h"

namespace casita {

class PrefWriter;

class PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens the file (created if missing; empty path = DefaultPath()) and loads every entry. A
  // damaged file is moved aside to "<file>.damaged-<n>" and the store starts empty. A file that
  // can be read but not written (or sits in a read-only folder) gives an in-memory store holding
  // its entries; anything else in the way (a folder, device, fifo or socket under that name, a
  // place that cannot be written) gives an empty in-memory store and is left untouched. A file
  // locked by another program is tried again a few times; if it stays locked the store starts
  // empty and its writer keeps trying, saving there once the lock is gone. Each case says so in
  // the log ("prefs: ...").
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  static std::unique_ptr<PrefStore> OpenInMemory();
  // "prefs.sqlite3" in the folder SDL gives this app ($XDG_DATA_HOME/casita/ on Linux, created if
  // needed); empty when there is none (SDL_GetError() says why).
  static std::string DefaultPath();

  // Saves what was not saved yet and waits until the writer has committed everything.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Setting a key replaces its value and its type. Getting with another type than the stored
  // one, or a missing key, gives `defaultValue`.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // How many keys begin with `prefix`. The first ask for a prefix walks every key; from then on
  // the store keeps that count as keys come and go, so asking again costs next to nothing (a
  // writer that would look for a key of a kind the store usually holds none of asks this first).
  std::size_t CountKeysStartingWith(std::string_view prefix) const;

  // Hands every change since the last Save() to the writer thread, which commits each save in
  // order as one transaction. Returns at once.
  void Save();
  // Blocks until every Save() so far is committed. False when they are not on disk: the store
  // is in memory, or the file refused the commit (the changes are kept and go with the next
  // Save(), and the log says why).
  bool WaitUntilDurable();

  // Every entry, sorted by key.
  std::vector<PrefEntry> Entries() const;
  bool IsInMemory() const { return writer_ == nullptr; }
  const std::string& Path() const { return path_; }  // the file in use; empty in memory

 private:
  PrefStore();
  static std::unique_ptr<PrefStore> ReadOnlyFrom(const std::string& file, const std::string& why);
  void Set(std::string_view key, PrefValue value);
  void CountAdded(std::string_view key);
  void CountRemoved(std::string_view key);

  PrefMap values_;
  // The prefixes asked for so far, each with its count of keys.
  mutable std::vector<std::pair<std::string, std::size_t>> prefixCounts_;
  PrefBatch unsaved_;  // what the next Save() hands over (file stores only)
  std::string path_;
  std::unique_ptr<PrefWriter> writer_;  // null for an in-memory store
};

}  // namespace casita
