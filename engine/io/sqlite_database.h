#pragma once
// A thin owner of one SQLite connection and its prepared statements, with errors as values.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One prepared statement; bind, step, read columns, reset.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  ~SqliteStatement();

  /// Binds an integer to parameter `index` (1-based).
  void Bind(int index, std::int64_t value);
  /// Binds a real number.
  void Bind(int index, double value);
  /// Binds a text (copied).
  void Bind(int index, std::string_view text);
  /// Steps once: true while a row is there; `failed` tells a fault from the end of the rows.
  bool Step(bool* failed = nullptr);
  /// Steps to the end; false on a fault.
  bool Run();
  /// Makes the statement ready to run again with new bindings.
  void Reset();

  /// The SQLite type code (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...) of a column of the row.
  int ColumnType(int column) const;
  /// A column of the row as an integer.
  std::int64_t ColumnInt(int column) const;
  /// A column of the row as a real number.
  double ColumnDouble(int column) const;
  /// A column of the row as text, valid until the next step.
  std::string_view ColumnText(int column) const;

 private:
  friend class SqliteDatabase;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  sqlite3_stmt* statement_ = nullptr;
};

/// One SQLite connection.
class SqliteDatabase {
 public:
  /// How long a statement waits for another connection's lock before it reports the file busy.
  static constexpr int kBusyTimeoutMilliseconds = 4000;

  /// How opening failed: the file is in use by another connection, or cannot be used as a database.
  enum class OpenFault { None, Busy, ReadOnly, Unusable };

  /// Opens or creates a database file in WAL mode; `fault` says why it failed.
  static Result<SqliteDatabase> OpenFile(const std::filesystem::path& file, OpenFault& fault);
  /// An in-memory database holding a copy of a file's contents, read without writing to it.
  static Result<SqliteDatabase> OpenMemoryCopy(const std::filesystem::path& file);
  /// Fails unless `table` has exactly these columns, in this order.
  Result<bool> CheckColumns(std::string_view table, std::initializer_list<std::string_view> columns);
  /// A database that lives in memory only.
  static SqliteDatabase OpenMemory();

  SqliteDatabase(SqliteDatabase&&) noexcept = default;
  SqliteDatabase& operator=(SqliteDatabase&&) noexcept = default;
  ~SqliteDatabase();

  /// Runs SQL that returns no rows; an Error with SQLite's message on failure.
  Result<bool> Execute(std::string_view sql);
  /// Prepares one statement.
  Result<SqliteStatement> Prepare(std::string_view sql);
  /// Whether the data survives the process (false for the in-memory database).
  bool IsPersistent() const { return persistent_; }
  /// SQLite's message for the last fault.
  std::string LastError() const;
  /// The connection itself, for SQLite calls this class does not wrap.
  sqlite3* Handle() const { return connection_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  SqliteDatabase(sqlite3* connection, bool persistent) : connection_(connection), persistent_(persistent) {}
  std::unique_ptr<sqlite3, Closer> connection_;
  bool persistent_ = false;
};

}  // namespace engine
