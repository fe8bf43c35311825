#include "engine/io/sqlite_database.h"

#include <sqlite3.h>

#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/base/wall_clock.h"

namespace engine {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

// The statement held so far is finalized first, which does nothing for null. Without the self
// check, an object assigned to itself would keep a handle it had just finalized.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqliteStatement::Bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }

void SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy during the call, so the caller's text may end
  // before the statement runs.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A row gives true; the end of the rows gives false with `failed` false; any other result gives
// false with `failed` true.
bool SqliteStatement::Step(bool* failed) {
  const int result = sqlite3_step(statement_);
  if (failed != nullptr) *failed = result != SQLITE_ROW && result != SQLITE_DONE;
  return result == SQLITE_ROW;
}

bool SqliteStatement::Run() {
  bool failed = false;
  while (Step(&failed)) {
  }
  return !failed;
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

// The text is fetched before its size because fetching may convert the value, and the size has to
// be that of the converted text. SQL NULL gives an empty view.
std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

// The v2 close puts off the real closing until the last statement is finalized, so a statement may
// outlive its SqliteDatabase.
void SqliteDatabase::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

SqliteDatabase::~SqliteDatabase() = default;

Result<SqliteDatabase> SqliteDatabase::OpenFile(const std::filesystem::path& file, OpenFault& fault) {
  fault = OpenFault::Unusable;
  sqlite3* connection = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabase database(connection, true);
  if (result != SQLITE_OK) return Fail("cannot open " + file.string() + ": " + database.LastError());
  // Another program reading the file holds a lock for a moment: wait for it rather than fail.
  sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
  // SQLite opens a file it may not write read-only without a word; every commit would then fail.
  if (sqlite3_db_readonly(connection, "main") == 1) {
    fault = OpenFault::ReadOnly;
    return Fail(file.string() + " is read-only");
  }
  // In WAL mode every commit is atomic, and a commit survives the process dying at once, so a
  // crash loses at most the open transaction and never leaves a half-written store. NORMAL skips
  // the fsync of each commit: a frame must not wait on the disk; after a power cut the file is
  // still whole, at worst as of an earlier commit. The first statement also reads the file, so a
  // file that is no database fails here.
  for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    if (!database.Execute(setup).Ok()) {
      const int code = sqlite3_errcode(connection);
      if (code == SQLITE_BUSY || code == SQLITE_LOCKED) fault = OpenFault::Busy;
      return Fail("cannot use " + file.string() + ": " + database.LastError());
    }
  }
  fault = OpenFault::None;
  return database;
}

namespace {

// Copies the whole of a database file into a new in-memory database through SQLite's backup.
Result<SqliteDatabase> CopyIntoMemory(const std::string& source, int flags, SqliteDatabase copy) {
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(source.c_str(), &connection, flags, nullptr);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> from(connection, &sqlite3_close_v2);
  if (opened != SQLITE_OK) return Fail(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(opened));
  sqlite3_busy_timeout(connection, SqliteDatabase::kBusyTimeoutMilliseconds);
  sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", connection, "main");
  if (backup == nullptr) return Fail(sqlite3_errmsg(copy.Handle()));
  const int stepped = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return Fail(sqlite3_errstr(stepped));
  return copy;
}

}  // namespace

Result<SqliteDatabase> SqliteDatabase::OpenMemoryCopy(const std::filesystem::path& file) {
  Result<SqliteDatabase> direct = CopyIntoMemory(file.string(), SQLITE_OPEN_READONLY, OpenMemory());
  if (direct.Ok()) return direct;
  // A file in WAL mode is read through its shared-memory file, which a folder that cannot be written
  // cannot hold: read a copy of the file and its log in the temporary folder instead.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                       ("stores-copy-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(WallClock::NowUtc()));
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path copy = folder / file.filename();
  if (!error) std::filesystem::copy_file(file, copy, error);
  const std::filesystem::path log = file.string() + "-wal";
  if (!error && std::filesystem::exists(log, error)) std::filesystem::copy_file(log, copy.string() + "-wal", error);
  std::string why = error.message();
  if (!error) {
    Result<SqliteDatabase> copied = CopyIntoMemory(copy.string(), SQLITE_OPEN_READWRITE, OpenMemory());
    if (copied.Ok()) {
      std::filesystem::remove_all(folder, error);
      return copied;
    }
    why = copied.ErrorText();
  }
  std::filesystem::remove_all(folder, error);
  return Fail("cannot read " + file.string() + ": " + direct.ErrorText() + "; nor a copy of it: " + why);
}

Result<bool> SqliteDatabase::CheckColumns(std::string_view table, std::initializer_list<std::string_view> columns) {
  Result<SqliteStatement> names = Prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
  if (!names.Ok()) return Fail(names.ErrorText());
  names.Value().Bind(1, table);
  std::string found;
  std::string expected;
  for (std::string_view column : columns) expected += (expected.empty() ? "" : ", ") + std::string(column);
  while (names.Value().Step()) found += (found.empty() ? "" : ", ") + std::string(names.Value().ColumnText(0));
  // Both lists are joined the same way, so {"key", "value"} becomes "key, value". A table declared
  // as (value, key) gives "value, key" and fails, and a missing table gives an empty list.
  if (found != expected) {
    return Fail("table " + std::string(table) + " has the columns (" + found + "), not (" + expected + ")");
  }
  return true;
}

SqliteDatabase SqliteDatabase::OpenMemory() {
  sqlite3* connection = nullptr;
  sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  return SqliteDatabase(connection, false);
}

Result<bool> SqliteDatabase::Execute(std::string_view sql) {
  Result<SqliteStatement> statement = Prepare(sql);
  if (!statement.Ok()) return Fail(statement.ErrorText());
  if (!statement.Value().Run()) return Fail(LastError());
  return true;
}

Result<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return Fail(LastError());
  }
  return SqliteStatement(statement);
}

std::string SqliteDatabase::LastError() const {
  // There is no connection after a move, or when SQLite could not allocate one.
  if (!connection_) return "no database";
  return sqlite3_errmsg(connection_.get());
}

}  // namespace engine
