/*
 * Keeps JSON records in an SQLite table, each as its compact text beside two columns taken from
 * it. Store and Records share one connection, which Database opens on first use, and each holds
 * the mutex for its whole run, so batches and reads never interleave. Store checks the whole batch
 * before it touches the database and then writes it in a single transaction.
 */
#include "backend/src/analytics_store.h"

namespace backend {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY AUTOINCREMENT, pn INTEGER NOT NULL, "
    "ct TEXT, record TEXT NOT NULL)";

}  // namespace

// The caller must hold lock_, as this may fill database_. The pointer stays good as long as the
// store, since database_ is not replaced once set.
engine::Result<engine::SqliteDatabase*> AnalyticsStore::Database() {
  if (!database_) {
    engine::SqliteDatabase::OpenFault fault = engine::SqliteDatabase::OpenFault::None;
    engine::Result<engine::SqliteDatabase> opened =
        file_.empty() ? engine::SqliteDatabase::OpenMemory() : engine::SqliteDatabase::OpenFile(file_, fault);
    if (!opened) return engine::Fail("analytics store: " + opened.ErrorText());
    engine::Result<bool> made = opened->Execute(kSchema);
    if (!made) return engine::Fail("analytics store: " + made.ErrorText());
    // Set only after the table exists, so a failed open or schema leaves the store closed and the
    // next call tries again.
    database_ = std::move(opened).Value();
  }
  return &*database_;
}

std::optional<std::string> AnalyticsStore::CheckRecords(const engine::Json& records) {
  if (!records.is_array()) return "the records are not an array";
  for (const engine::Json& record : records) {
    if (!record.is_object()) return "a record is not an object";
  }
  return std::nullopt;
}

engine::Result<int> AnalyticsStore::Store(const engine::Json& records) {
  // Checked before locking, so a refused batch neither waits nor opens the file. An empty array
  // passes and stores 0 records.
  if (std::optional<std::string> wrong = CheckRecords(records)) return engine::Fail(*wrong);
  std::lock_guard<std::mutex> guard(lock_);
  engine::Result<engine::SqliteDatabase*> database = Database();
  if (!database) return engine::Fail(database.ErrorText());
  engine::SqliteDatabase& db = **database;
  engine::Result<engine::SqliteStatement> insert = db.Prepare("INSERT INTO analytics (pn, ct, record) VALUES (?, ?, ?)");
  if (!insert) return engine::Fail(insert.ErrorText());
  if (!db.Execute("BEGIN")) return engine::Fail(db.LastError());
  for (const engine::Json& record : records) {
    auto pn = record.find("pn");
    auto ct = record.find("ct");
    // A missing or non-integer pn is stored as 0, not refused; the record column still holds the
    // original value.
    insert->Bind(1, pn != record.end() && pn->is_number_integer() ? pn->get<std::int64_t>() : std::int64_t{0});
    insert->Bind(2, ct != record.end() && ct->is_string() ? std::string_view(ct->get_ref<const std::string&>())
                                                          : std::string_view());
    // Named so that the bound view still points at live text when Run executes.
    const std::string text = engine::ToCompactJson(record);
    insert->Bind(3, std::string_view(text));
    if (!insert->Run()) {
      // Read before the rollback, which is a statement of its own and may replace the last error.
      std::string why = db.LastError();
      (void)db.Execute("ROLLBACK");
      return engine::Fail("analytics store: " + why);
    }
    insert->Reset();
  }
  if (!db.Execute("COMMIT")) {
    // Left open, the transaction would refuse every later batch.
    std::string why = db.LastError();
    (void)db.Execute("ROLLBACK");
    return engine::Fail("analytics store: " + why);
  }
  return static_cast<int>(records.size());
}

engine::Result<std::vector<std::string>> AnalyticsStore::Records() {
  std::lock_guard<std::mutex> guard(lock_);
  engine::Result<engine::SqliteDatabase*> database = Database();
  if (!database) return engine::Fail(database.ErrorText());
  engine::Result<engine::SqliteStatement> select = (*database)->Prepare("SELECT record FROM analytics ORDER BY id");
  if (!select) return engine::Fail(select.ErrorText());
  std::vector<std::string> records;
  while (select->Step()) records.emplace_back(select->ColumnText(0));
  return records;
}

}  // namespace backend
