#pragma once
// The preference store: small typed values by key (int, float, text). Reads come from memory;
// writes reach the database when the stores commit the frame (or on Save).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/result.h"
#include "engine/base/text_map.h"
#include "engine/io/sqlite_database.h"

namespace engine {

class Stores;

/// Small typed values by key (see the file's head).
class PreferenceStore {
 public:
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The int stored under `key`, or the default when there is none or it holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The float stored under `key`, or the default when there is none or it holds another type.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// The text stored under `key`, or the default when there is none or it holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Stores an int under `key`, replacing a value of any type.
  void SetInt(std::string_view key, int value);
  /// Stores a float under `key`, replacing a value of any type.
  void SetFloat(std::string_view key, float value);
  /// Stores a text under `key`, replacing a value of any type.
  void SetString(std::string_view key, std::string_view value);
  /// Whether a value of any type is stored under `key`.
  bool HasKey(std::string_view key) const;
  /// Removes one value.
  void DeleteKey(std::string_view key);
  /// Removes every value.
  void DeleteAll();
  /// Commits every pending change of the stores now instead of at the end of the frame.
  void Save();

 private:
  friend class Stores;
  using Value = std::variant<int, float, std::string>;

  explicit PreferenceStore(Stores& owner) : owner_(owner) {}
  Result<bool> Load(SqliteDatabase& database);
  Result<bool> WritePending();
  bool HasPending() const { return clearAll_ || !pending_.empty(); }
  void ForgetPending();
  void Put(std::string_view key, Value value);
  template <typename T>
  const T* Find(std::string_view key) const;

  Stores& owner_;
  TextMap<Value> cache_;
  // The latest change of each key since the last commit; none means deleted.
  TextMap<std::optional<Value>> pending_;
  bool clearAll_ = false;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
};

}  // namespace engine
