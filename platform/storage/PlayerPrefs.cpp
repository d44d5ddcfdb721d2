// The static facade over the current preference store; opens an in-memory one on first use.
#include "platform/storage/PlayerPrefs.h"

#include <memory>

namespace casita {
namespace {

std::unique_ptr<PrefStore>& Slot() {
  // Destroyed at exit like any static: that saves and waits for the writer, as Close() does.
  static std::unique_ptr<PrefStore> store;
  return store;
}

}  // namespace

PrefStore& PlayerPrefs::Current() {
  std::unique_ptr<PrefStore>& store = Slot();
  if (!store) store = PrefStore::OpenInMemory();
  return *store;
}

void PlayerPrefs::Open(const std::string& path) {
  Close();  // first, so that reopening the same file never has two writers on it
  Slot() = PrefStore::Open(path);
}

void PlayerPrefs::OpenInMemory() {
  Close();
  Slot() = PrefStore::OpenInMemory();
}

void PlayerPrefs::Close() { Slot().reset(); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
std::size_t PlayerPrefs::CountKeysStartingWith(std::string_view prefix) {
  return Current().CountKeysStartingWith(prefix);
}
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
void PlayerPrefs::Save() { Current().Save(); }
bool PlayerPrefs::WaitUntilDurable() { return Current().WaitUntilDurable(); }
std::vector<PrefEntry> PlayerPrefs::Entries() { return Current().Entries(); }

}  // namespace casita
