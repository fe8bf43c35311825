/*
 * Opens one SQLite database, loads two stores from it and writes their pending changes back in a
 * single transaction. Open tries the file first, sets an unusable one aside and tries again, then
 * falls back to a memory copy of the file and last to an empty memory database. Load must succeed
 * before a file or its copy is used. Afterwards CommitFrame drives the writes, and ReportCommit
 * turns each outcome into log lines and the reason text callers can read.
 */
#include "engine/io/stores.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/base/wall_clock.h"

namespace engine {
namespace {

// Moves a database that cannot be used, with its WAL and shared-memory files, out of the way.
Result<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  // The name gets a suffix only when taken: base first, then base-2, base-3 and so on, so an
  // earlier set-aside file is not overwritten.
  const std::string base = file.string() + ".corrupt-" + std::to_string(WallClock::NowUtc());
  std::filesystem::path target = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(file, target, error);
  if (error) return Fail("cannot rename " + file.string() + ": " + error.message());
  for (const char* companion : {"-wal", "-shm"}) {
    const std::filesystem::path from = file.string() + companion;
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, target.string() + companion, error);
    // A companion that cannot follow is deleted, since SQLite would otherwise find the old file's
    // WAL beside the new database of the same name. Neither outcome fails the call, because the
    // main file has already moved.
    if (error) std::filesystem::remove(from, error);
  }
  return target;
}

}  // namespace

// The preference store receives a reference to this object, so a Stores must stay at one address;
// Open therefore builds it on the heap.
Stores::Stores(SqliteDatabase database) : database_(std::move(database)), preferences_(*this) {}

// The body runs before any member is destroyed, so the stores and the connection still work for
// this last commit.
Stores::~Stores() { CommitFrame(); }

std::unique_ptr<Stores> Stores::Open(const std::filesystem::path& dataFolder) {
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  const std::filesystem::path file = dataFolder / kFileName;
  std::string why = error ? "cannot create " + dataFolder.string() + ": " + error.message() : "";
  // The second attempt normally meets no file and creates a fresh one. If the folder could not be
  // created, the loop is skipped and why keeps that message.
  for (int attempt = 0; attempt < 2 && !error; ++attempt) {
    SqliteDatabase::OpenFault fault = SqliteDatabase::OpenFault::None;
    Result<SqliteDatabase> database = SqliteDatabase::OpenFile(file, fault);
    why = database.ErrorText();
    if (database.Ok()) {
      std::unique_ptr<Stores> stores(new Stores(std::move(database).Value()));
      // On failure, stores is destroyed at the end of this block, which closes the connection
      // before SetAside renames the file.
      Result<bool> loaded = stores->Load();
      if (loaded.Ok()) return stores;
      why = loaded.ErrorText();
    }
    // Read-only and busy files may hold good data, so both cases leave the loop before SetAside
    // and go on to the memory copy.
    if (fault == SqliteDatabase::OpenFault::ReadOnly) {
      why = file.string() + " is read-only";
      break;
    }
    if (fault == SqliteDatabase::OpenFault::Busy) {
      why = file.string() + " is in use by another program (" + why + ")";
      break;
    }
    if (!std::filesystem::exists(file, error)) break;
    Result<std::filesystem::path> aside = SetAside(file);
    if (!aside.Ok()) {
      why = file.string() + " cannot be used (" + why + ") nor set aside (" + aside.ErrorText() + ")";
      break;
    }
    Log::Error("stores: " + file.string() + " cannot be used (" + why + "); set aside as " + aside.Value().string() +
               ", starting empty");
  }
  // Values that can still be read are the player's: the run starts from them, but keeps nothing.
  if (std::filesystem::exists(file, error)) {
    Result<SqliteDatabase> copy = SqliteDatabase::OpenMemoryCopy(file);
    if (copy.Ok()) {
      std::unique_ptr<Stores> stores(new Stores(std::move(copy).Value()));
      if (stores->Load().Ok()) {
        stores->notKept_ = why;
        Log::Error("stores: " + why + "; starting from its values, but this run's changes are kept in memory only " +
                   "and lost when it ends");
        return stores;
      }
    } else {
      why += "; " + copy.ErrorText();
    }
  }
  Log::Error("stores: " + why + "; keeping values in memory only");
  std::unique_ptr<Stores> stores(new Stores(SqliteDatabase::OpenMemory()));
  stores->Load();
  stores->notKept_ = why;
  return stores;
}

Result<bool> Stores::Load() {
  // A quick check reads every page, so damage anywhere shows now rather than in the middle of a run.
  Result<SqliteStatement> check = database_.Prepare("PRAGMA quick_check");
  if (!check.Ok()) return Fail(check.ErrorText());
  bool failed = false;
  // A sound database yields a single row reading "ok"; any other text describes the damage.
  if (!check.Value().Step(&failed) || check.Value().ColumnText(0) != "ok") {
    return Fail(failed ? database_.LastError() : "integrity check failed: " + std::string(check.Value().ColumnText(0)));
  }
  Result<bool> preferences = preferences_.Load(database_);
  if (!preferences.Ok()) return preferences;
  return files_.Load(database_);
}

void Stores::CommitFrame() {
  if (!preferences_.HasPending() && !files_.HasPending()) return;
  // IMMEDIATE takes the write lock at once, so a lock held by another connection shows here,
  // before either store has written.
  Result<bool> begun = database_.Execute("BEGIN IMMEDIATE");
  if (!begun.Ok()) {
    ReportCommit(begun);
    return;
  }
  Result<bool> written = preferences_.WritePending();
  if (written.Ok()) written = files_.WritePending();
  if (written.Ok()) written = database_.Execute("COMMIT");
  if (!written.Ok()) {
    // The message is read before ROLLBACK, which could replace the connection's last error.
    const std::string why = written.ErrorText() + " (" + database_.LastError() + ")";
    database_.Execute("ROLLBACK");
    ReportCommit(Fail(why));
    return;
  }
  // Pending changes are dropped only after COMMIT succeeded; until then a failure leaves them for
  // the next call.
  preferences_.ForgetPending();
  files_.ForgetPending();
  ++commits_;
  ReportCommit(true);
}

void Stores::ReportCommit(const Result<bool>& outcome) {
  // One line when commits start failing and one when they work again, not one a frame.
  if (!outcome.Ok() && !commitFailing_) Log::Error("stores: commit failed, keeping the changes: " + outcome.ErrorText());
  if (outcome.Ok() && commitFailing_) Log::Info("stores: commits work again");
  commitFailing_ = !outcome.Ok();
  // A memory database keeps the reason Open gave it; without this test its first successful commit
  // would clear it.
  if (IsPersistent()) notKept_ = commitFailing_ ? "commits to the store fail: " + outcome.ErrorText() : "";
}

}  // namespace engine
