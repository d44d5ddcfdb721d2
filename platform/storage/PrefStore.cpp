// Opening a preference store (file checks, moving a damaged file aside, falling back to memory)
// and the in-memory side of every get, set and save.
#include "platform/storage/PrefStore.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_stdinc.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>
#include <optional>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/PrefWriter.h"

namespace casita {
namespace {

// ---- constants --------------------------------------------------------------------------------

// Damaged files are kept for a developer to look at; after this many the next one is not moved.
constexpr int kMaxDamagedCopies = 1000;
// Waits between the attempts to open a file that another program holds locked at start; each
// attempt itself waits up to the database's busy timeout. Past these the writer keeps trying.
constexpr std::array<std::chrono::milliseconds, 4> kOpenRetryDelays = {
    std::chrono::milliseconds(100), std::chrono::milliseconds(200), std::chrono::milliseconds(400),
    std::chrono::milliseconds(800)};
// The journal files that belong to a database file and must travel with it: a WAL left next to a
// fresh file would be replayed into it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// ---- file helpers -----------------------------------------------------------------------------

bool EnsureFolder(const std::string& file, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  error = ec ? ec.message() : "not a folder";
  return false;
}

bool AnyExists(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return true;
  for (const char* suffix : kCompanionSuffixes)
    if (std::filesystem::exists(file + suffix, ec)) return true;
  return false;
}

// Moves the file and its journal files to the first free "<file>.damaged-<n>"; nothing is deleted.
std::optional<std::string> MoveAside(const std::string& file, std::string& error) {
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string aside = file + ".damaged-" + std::to_string(n);
    if (AnyExists(aside)) continue;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : kCompanionSuffixes) {
      std::error_code missing;
      if (!ec && std::filesystem::exists(file + suffix, missing))
        std::filesystem::rename(file + suffix, aside + suffix, ec);
    }
    if (!ec) return aside;
    error = ec.message();
    return std::nullopt;
  }
  error = "too many damaged copies already";
  return std::nullopt;
}

// True when it made a new entry.
template <typename Map, typename Value>
bool Assign(Map& map, std::string_view key, Value&& value) {
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::forward<Value>(value);
    return false;
  }
  map.emplace(std::string(key), std::forward<Value>(value));
  return true;
}

// Whether this process may write the file and make journal files beside it.
bool CanWrite(const std::string& file) {
  std::string folder = std::filesystem::path(file).parent_path().string();
  if (folder.empty()) folder = ".";
  return ::eaccess(file.c_str(), W_OK) == 0 && ::eaccess(folder.c_str(), W_OK | X_OK) == 0;
}

// Opens the file, trying again a few times while another program holds a lock on it.
PrefDatabase::Opened OpenWaitingForLocks(const std::string& file, PrefMap& values) {
  PrefDatabase::Opened opened = PrefDatabase::Open(file, values);
  for (std::chrono::milliseconds delay : kOpenRetryDelays) {
    if (opened.status != PrefDatabase::Status::Busy) break;
    std::this_thread::sleep_for(delay);
    values.clear();
    opened = PrefDatabase::Open(file, values);
  }
  return opened;
}

std::unique_ptr<PrefStore> InMemoryBecause(const std::string& why) {
  Log::Write("prefs: " + why + "; keeping preferences in memory only");
  return PrefStore::OpenInMemory();
}

}  // namespace

// ---- opening ----------------------------------------------------------------------------------

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
  if (!writer_) return;
  Save();
  writer_->Finish();
}

std::string PrefStore::DefaultPath() {
  char* folder = SDL_GetPrefPath("", "casita");
  if (!folder) return {};
  std::string path = std::string(folder) + kFileName;
  SDL_free(folder);
  return path;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  const std::string file = path.empty() ? DefaultPath() : path;
  if (file.empty()) return InMemoryBecause(std::string("no folder for the preference file (") + SDL_GetError() + ")");
  std::string error;
  if (!EnsureFolder(file, error)) return InMemoryBecause("cannot create the folder of " + file + " (" + error + ")");

  // Only a regular file is ever opened, moved or written: a device, fifo, socket or folder under
  // that name is left exactly as it is.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  const bool exists = !ec && std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status))
    return InMemoryBecause(file + " is not a regular file (a folder, device, fifo or socket); it is left alone");

  std::unique_ptr<PrefStore> store(new PrefStore());
  if (exists && !CanWrite(file)) return ReadOnlyFrom(file, "the file or its folder cannot be written");
  PrefDatabase::Opened opened = OpenWaitingForLocks(file, store->values_);
  if (opened.status == PrefDatabase::Status::Busy) {
    // Still locked: the session starts with defaults, and the writer keeps trying to reach the
    // file, committing this session's saves there once it can.
    Log::Write("prefs: " + file + " is locked by another program (" + opened.reason +
               "); starting with defaults and saving there once it is free");
    store->path_ = file;
    store->writer_ = std::make_unique<PrefWriter>(nullptr, file);
    return store;
  }
  if (opened.status == PrefDatabase::Status::Damaged) {
    const std::optional<std::string> aside = MoveAside(file, error);
    if (!aside)
      return InMemoryBecause(file + " is damaged (" + opened.reason + ") and cannot be moved aside (" + error + ")");
    Log::Write("prefs: " + file + " is damaged (" + opened.reason + "); moved it to " + *aside +
               " and starting with empty preferences");
    opened = PrefDatabase::Open(file, store->values_);
  }
  if (opened.status != PrefDatabase::Status::Ok) {
    if (exists) return ReadOnlyFrom(file, opened.reason);
    return InMemoryBecause("cannot use " + file + " (" + opened.reason + ")");
  }

  store->path_ = file;
  store->writer_ = std::make_unique<PrefWriter>(std::move(opened.db), file);
  return store;
}

// Reads what the file holds and keeps it in memory: changes are not written back this session.
std::unique_ptr<PrefStore> PrefStore::ReadOnlyFrom(const std::string& file, const std::string& why) {
  std::unique_ptr<PrefStore> store(new PrefStore());
  std::string reason;
  if (!PrefDatabase::ReadOnly(file, store->values_, reason))
    return InMemoryBecause("cannot use " + file + " (" + why + ") nor read it (" + reason + ")");
  Log::Write("prefs: cannot write " + file + " (" + why + "); read its " + std::to_string(store->values_.size()) +
             " entries, and this session's changes are kept in memory only");
  return store;
}

// ---- entries ----------------------------------------------------------------------------------

void PrefStore::Set(std::string_view key, PrefValue value) {
  if (writer_) Assign(unsaved_.changes, key, std::optional<PrefValue>(value));
  if (Assign(values_, key, std::move(value))) CountAdded(key);
}

void PrefStore::CountAdded(std::string_view key) {
  for (auto& [prefix, count] : prefixCounts_)
    if (key.starts_with(prefix)) ++count;
}

void PrefStore::CountRemoved(std::string_view key) {
  for (auto& [prefix, count] : prefixCounts_)
    if (key.starts_with(prefix)) --count;
}

std::size_t PrefStore::CountKeysStartingWith(std::string_view prefix) const {
  for (const auto& [counted, count] : prefixCounts_)
    if (counted == prefix) return count;
  std::size_t count = 0;
  for (const auto& [key, value] : values_) count += std::string_view(key).starts_with(prefix) ? 1 : 0;
  prefixCounts_.emplace_back(std::string(prefix), count);
  return count;
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Set(key, PrefValue(value)); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
  // A key that holds a text already takes the new one in place, in the room the old one had.
  if (auto it = values_.find(key); it != values_.end())
    if (auto* text = std::get_if<std::string>(&it->second)) {
      if (writer_) Assign(unsaved_.changes, key, std::optional<PrefValue>(std::in_place, std::in_place_type<std::string>, value));
      text->assign(value);
      return;
    }
  Set(key, PrefValue(std::in_place_type<std::string>, value));
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return value ? *value : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) {
    CountRemoved(key);
    values_.erase(it);
  }
  // Recorded even for a key not in memory: the file may hold a row that was skipped at load.
  if (writer_) Assign(unsaved_.changes, key, std::optional<PrefValue>());
}

void PrefStore::DeleteAll() {
  values_.clear();
  for (auto& [prefix, count] : prefixCounts_) count = 0;
  if (!writer_) return;
  unsaved_ = PrefBatch();
  unsaved_.clearAll = true;
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back(MakePrefEntry(key, value));
  std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

// ---- saving -----------------------------------------------------------------------------------

void PrefStore::Save() {
  if (writer_) writer_->Submit(std::exchange(unsaved_, PrefBatch()));
}

bool PrefStore::WaitUntilDurable() { return writer_ ? writer_->WaitUntilDurable() : false; }

}  // namespace casita
