// PlayerPrefs: the game's persistent preferences, one current store behind static calls.
//
//   PlayerPrefs::SetString("AAA" + id, record);     // memory at once
//   PlayerPrefs::Save();                            // cheap: the writer thread commits it
//   int on = PlayerPrefs::GetInt(soundKey, 1);      // missing or another type -> the default
//
// Values are int (32-bit), float or string; setting a key with another type replaces it. Save()
// after every write you want kept: each Save() is committed in order as one transaction, so a
// crash leaves the state of some Save(), never a torn one. Main thread only.
// The engine opens the file at start (Open(path), empty = PrefStore::DefaultPath()) and calls
// Close() when quitting; until a file is opened, and after Close(), an empty in-memory store is
// used, so tests that do not care need no set-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/PrefStore.h"

namespace casita {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  // See PrefStore::CountKeysStartingWith.
  static std::size_t CountKeysStartingWith(std::string_view prefix);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // Closes the current store, then makes the file at `path` current (see PrefStore::Open).
  static void Open(const std::string& path);
  // Closes the current store, then makes a new empty in-memory store current.
  static void OpenInMemory();
  // Saves what is unsaved, waits for the writer to commit every queued save, and closes.
  static void Close();
  // Blocks until every Save() so far is committed; false when not on disk (see PrefStore).
  static bool WaitUntilDurable();
  // Every entry with its type and value, sorted by key (for the state dump).
  static std::vector<PrefEntry> Entries();
  // The current store, e.g. to ask for its path or whether it is in memory.
  static PrefStore& Current();
};

}  // namespace casita
