/*
 * Keeps every stored value in memory and writes changed ones to a SQLite table later. Load fills
 * cache_ and prepares the write statement, so it must succeed before WritePending is used.
 * SaveJson changes the cache and notes the key in dirty_, from which WritePending takes its work.
 */
#include "engine/io/file_store.h"

#include "engine/base/log.h"

namespace engine {

void FileStore::SaveJson(std::string_view key, Json value) {
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
  // A key saved several times before a write is listed once, and only its last value reaches the
  // database.
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

const Json* FileStore::LoadJson(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

Result<bool> FileStore::Load(SqliteDatabase& database) {
  Result<bool> created =
      database.Execute("CREATE TABLE IF NOT EXISTS files (key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID");
  if (created.Ok()) created = database.CheckColumns("files", {"key", "json"});
  if (!created.Ok()) return created;
  Result<SqliteStatement> rows = database.Prepare("SELECT key, json FROM files");
  Result<SqliteStatement> upsert = database.Prepare("INSERT OR REPLACE INTO files (key, json) VALUES (?1, ?2)");
  if (!rows.Ok()) return Fail(rows.ErrorText());
  if (!upsert.Ok()) return Fail(upsert.ErrorText());
  cache_.clear();
  bool failed = false;
  while (rows.Value().Step(&failed)) {
    const std::string key(rows.Value().ColumnText(0));
    Result<Json> value = ParseJson(rows.Value().ColumnText(1));
    if (value.Ok()) {
      cache_.emplace(key, std::move(value).Value());
    } else {
      // One unreadable row does not stop the load; its text stays in the table until the key is
      // saved again.
      Log::Warning("file store: skipped \"" + key + "\", whose text is no JSON: " + value.ErrorText());
    }
  }
  // Step ends the loop both after the last row and on an error; the flag tells them apart.
  if (failed) return Fail("file store: " + database.LastError());
  upsert_ = std::move(upsert).Value();
  return true;
}

Result<bool> FileStore::WritePending() {
  // The keys stay in dirty_ until ForgetPending, so a failed write can be repeated.
  for (const std::string& key : dirty_) {
    upsert_.Reset();
    upsert_.Bind(1, key);
    upsert_.Bind(2, ToCompactJson(cache_.at(key)));
    if (!upsert_.Run()) return Fail("file store: writing \"" + key + "\" failed");
  }
  return true;
}

}  // namespace engine
