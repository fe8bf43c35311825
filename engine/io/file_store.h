#pragma once
// The file-backed store: whole values kept as JSON under a text key (records, arrays, numbers...).
// Reads come from memory; writes reach the database when the stores commit the frame.
#include <optional>
#include <string_view>

#include "engine/base/json_record.h"
#include "engine/base/result.h"
#include "engine/base/text_map.h"
#include "engine/io/sqlite_database.h"

namespace engine {

/// Whole JSON values by key (see the file's head).
class FileStore {
 public:
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  /// Stores a value (anything json_record.h maps) under `key`, replacing what was there.
  template <typename T>
  void Save(std::string_view key, const T& value) {
    SaveJson(key, ToJson(value));
  }
  /// The value under `key` mapped onto a T (members of the wrong type keep their defaults and are
  /// logged), or none when nothing is stored.
  template <typename T>
  std::optional<T> Load(std::string_view key) const {
    const Json* stored = LoadJson(key);
    if (stored == nullptr) return std::nullopt;
    return FromJson<T>(*stored);
  }
  /// Whether anything is stored under `key`.
  bool Exists(std::string_view key) const { return cache_.contains(key); }

  /// Stores a JSON tree under `key`.
  void SaveJson(std::string_view key, Json value);
  /// The JSON tree under `key`, or null when nothing is stored; valid until the key is saved again.
  const Json* LoadJson(std::string_view key) const;

 private:
  friend class Stores;
  FileStore() = default;
  Result<bool> Load(SqliteDatabase& database);
  Result<bool> WritePending();
  bool HasPending() const { return !dirty_.empty(); }
  void ForgetPending() { dirty_.clear(); }

  TextMap<Json> cache_;
  TextSet dirty_;
  SqliteStatement upsert_;
};

}  // namespace engine
