// Shared set-up of the preference store tests: a fresh folder per test, and a separate SQLite
// connection to look at (or tamper with) what is really in the file, independent of the store.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"

namespace casita {

inline void PrintTo(const PrefEntry& e, std::ostream* os) {
  *os << '{' << e.key << ", " << PrefTypeName(e.type) << ", ";
  if (e.type == PrefType::Int) *os << e.intValue;
  if (e.type == PrefType::Float) *os << e.floatValue;
  if (e.type == PrefType::String) *os << '"' << e.stringValue << '"';
  *os << '}';
}

class PrefFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("casita-prefs-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Log::Clear();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // The buffered log lines that contain `part`.
  static std::vector<std::string> LinesContaining(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : Log::Lines())
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }

 public:  // also used by the free helpers that build damaged files
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // Runs SQL on the file through a connection of its own; fails the test on an SQL error.
  static void ExecSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  // What the file holds, read without the store's code: every row by key.
  static std::vector<PrefEntry> FileEntries(const std::string& file) {
    std::vector<PrefEntry> entries;
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        PrefEntry e;
        e.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), sqlite3_column_bytes(rows, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        if (type == "int") e.intValue = sqlite3_column_int(rows, 2);
        if (type == "float") e.floatValue = static_cast<float>(sqlite3_column_double(rows, 2));
        if (type == "string") {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
          e.stringValue.assign(text ? text : "", sqlite3_column_bytes(rows, 2));
        }
        e.type = type == "int" ? PrefType::Int : type == "float" ? PrefType::Float : PrefType::String;
        entries.push_back(std::move(e));
      }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return entries;
  }

 protected:
  std::filesystem::path dir_;
};

}  // namespace casita
