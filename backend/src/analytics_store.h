#pragma once
// The analytics records the stand-in received, kept in one SQLite table. The file is opened on the
// first record, so a run that receives none leaves no file behind. Safe to use from every worker.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "engine/io/sqlite_database.h"

namespace backend {

class AnalyticsStore {
 public:
  /// Records go to this file; an empty path keeps them in memory.
  explicit AnalyticsStore(std::filesystem::path file) : file_(std::move(file)) {}

  /// Stores every record of a JSON array of objects in one transaction, all or none; the answer
  /// is how many were stored.
  engine::Result<int> Store(const engine::Json& records);
  /// Why records cannot be stored (not an array of objects); none when they can.
  static std::optional<std::string> CheckRecords(const engine::Json& records);
  /// Every stored record as compact JSON, oldest first.
  engine::Result<std::vector<std::string>> Records();

 private:
  engine::Result<engine::SqliteDatabase*> Database();

  std::filesystem::path file_;
  std::mutex lock_;
  std::optional<engine::SqliteDatabase> database_;
};

}  // namespace backend
