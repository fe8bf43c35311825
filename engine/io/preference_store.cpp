/*
 * Serves typed values from a map in memory and mirrors them in a table of the stores' SQLite
 * database. Load fills cache_ from the table and prepares the write statements; after that, reads
 * touch cache_ alone. A change goes into cache_ at once and is noted in pending_, which
 * WritePending turns into SQL inside the transaction the owning Stores has begun. ForgetPending
 * may run only after the commit, or a rolled-back change would never reach the file.
 */
#include "engine/io/preference_store.h"

#include <sqlite3.h>

#include <limits>

#include "engine/base/log.h"
#include "engine/io/stores.h"

namespace engine {

// Gives null both for a missing key and for a value of another type, so after SetInt("a", 3) a
// GetFloat("a", 1.5f) returns 1.5. The pointer leads into cache_ and holds only until that entry
// changes.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.contains(key); }

// A key absent from cache_ needs no note: it was never loaded or set, or its deletion is already
// pending.
void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  cache_.erase(it);
  auto pending = pending_.find(key);
  if (pending != pending_.end()) {
    // The empty optional replaces a value set since the last commit; if that value never reached
    // the table, the DELETE simply matches no row.
    pending->second.reset();
  } else {
    pending_.emplace(std::string(key), std::nullopt);
  }
}

// Earlier notes are dropped because the whole table is emptied first. SetInt("b", 2) after this
// leaves clearAll_ set and one note, so the commit deletes all rows and then inserts b.
void PreferenceStore::DeleteAll() {
  cache_.clear();
  pending_.clear();
  clearAll_ = true;
}

void PreferenceStore::Save() { owner_.CommitFrame(); }

// The value is copied into pending_ first and moved into cache_ last; the other way round,
// pending_ would get a moved-from value.
void PreferenceStore::Put(std::string_view key, Value value) {
  auto pending = pending_.find(key);
  if (pending != pending_.end()) {
    pending->second = value;
  } else {
    pending_.emplace(std::string(key), value);
  }
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
}

Result<bool> PreferenceStore::Load(SqliteDatabase& database) {
  // The value column has no declared type, so SQLite keeps each value as it was bound and Load can
  // tell int, float and text apart by the column type.
  Result<bool> created =
      database.Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  if (!created.Ok()) return created;
  // CREATE TABLE IF NOT EXISTS accepts an existing table of any shape, so the columns are compared
  // separately.
  if (Result<bool> form = database.CheckColumns("preferences", {"key", "value"}); !form.Ok()) return form;
  Result<SqliteStatement> rows = database.Prepare("SELECT key, value FROM preferences");
  Result<SqliteStatement> upsert = database.Prepare("INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
  Result<SqliteStatement> erase = database.Prepare("DELETE FROM preferences WHERE key = ?1");
  Result<SqliteStatement> eraseAll = database.Prepare("DELETE FROM preferences");
  for (const auto* prepared : {&rows, &upsert, &erase, &eraseAll}) {
    if (!prepared->Ok()) return Fail(prepared->ErrorText());
  }
  cache_.clear();
  bool failed = false;
  while (rows.Value().Step(&failed)) {
    const SqliteStatement& row = rows.Value();
    const std::string key(row.ColumnText(0));
    switch (row.ColumnType(1)) {
      case SQLITE_INTEGER: {
        const std::int64_t value = row.ColumnInt(1);
        // SQLite integers have 64 bits; 3000000000, for example, does not fit an int and is left
        // out of the cache.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
          cache_.emplace(key, static_cast<int>(value));
        }
        break;
      }
      case SQLITE_FLOAT: cache_.emplace(key, static_cast<float>(row.ColumnDouble(1))); break;
      case SQLITE_TEXT: cache_.emplace(key, std::string(row.ColumnText(1))); break;
      default: Log::Warning("preference store: skipped a value of unknown type under \"" + key + "\""); break;
    }
  }
  if (failed) return Fail("preference store: " + database.LastError());
  upsert_ = std::move(upsert).Value();
  erase_ = std::move(erase).Value();
  eraseAll_ = std::move(eraseAll).Value();
  return true;
}

// Must run inside an open transaction. It leaves pending_ and clearAll_ as they are, so after a
// rollback the same changes can be written again.
Result<bool> PreferenceStore::WritePending() {
  if (clearAll_) {
    eraseAll_.Reset();
    if (!eraseAll_.Run()) return Fail("preference store: delete all failed");
  }
  for (const auto& [key, value] : pending_) {
    SqliteStatement& statement = value ? upsert_ : erase_;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, and both
    // statements are reused from key to key.
    statement.Reset();
    statement.Bind(1, key);
    if (value) {
      std::visit(
          [&](const auto& stored) {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, int>) {
              statement.Bind(2, static_cast<std::int64_t>(stored));
            } else if constexpr (std::is_same_v<T, float>) {
              statement.Bind(2, static_cast<double>(stored));
            } else {
              statement.Bind(2, std::string_view(stored));
            }
          },
          *value);
    }
    if (!statement.Run()) return Fail("preference store: writing \"" + key + "\" failed");
  }
  return true;
}

void PreferenceStore::ForgetPending() {
  pending_.clear();
  clearAll_ = false;
}

}  // namespace engine
