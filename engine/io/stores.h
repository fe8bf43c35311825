#pragma once
// The engine's stores, the preference store and the file-backed store, in one SQLite database file
// in the app's data folder. Every change of a frame reaches the file in one transaction when the
// frame loop calls CommitFrame, so a crash of the process loses at most the frame it happened in
// and the file never holds half a frame (after a power cut it is whole too, perhaps some frames
// older: commits are not synced to the disk one by one). A file that is corrupt or cannot be used is set aside under a new name
// ("stores.db.corrupt-<milliseconds>"), with an error logged, and the stores start empty. A file
// that can be read but not written (read-only, or held by another program past the busy time-out)
// is read into memory: the run starts from its values and keeps nothing, and says why.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/file_store.h"
#include "engine/io/preference_store.h"
#include "engine/io/sqlite_database.h"

namespace engine {

/// Owns the database file and both stores, and commits each frame's changes.
class Stores {
 public:
  /// The database file's name inside the data folder.
  static constexpr const char* kFileName = "stores.db";

  /// Opens the stores in `dataFolder` (created when missing); when no file can be used at all (a
  /// folder that cannot be written, a file another process holds), they live in memory only.
  static std::unique_ptr<Stores> Open(const std::filesystem::path& dataFolder);
  /// Commits what is still pending.
  ~Stores();

  /// The preference store (ints, floats, texts).
  PreferenceStore& Preferences() { return preferences_; }
  /// The file-backed store (JSON values).
  FileStore& Files() { return files_; }

  /// Writes every change since the last commit in one transaction; does nothing when there is none.
  /// A failed commit keeps the changes for the next one and logs an error.
  void CommitFrame();
  /// Whether the stores are backed by a file (false when they fell back to memory).
  bool IsPersistent() const { return database_.IsPersistent(); }
  /// How many commits wrote changes since the stores were opened.
  long long CommitCount() const { return commits_; }
  /// Why changes are not being kept (no usable file, or commits failing); empty while they are.
  const std::string& NotKeptReason() const { return notKept_; }

 private:
  explicit Stores(SqliteDatabase database);
  Result<bool> Load();
  void ReportCommit(const Result<bool>& outcome);

  SqliteDatabase database_;
  PreferenceStore preferences_;
  FileStore files_;
  bool commitFailing_ = false;
  long long commits_ = 0;
  std::string notKept_;
};

}  // namespace engine
