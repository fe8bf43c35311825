/*
 * Checks Stores, which keeps typed preferences and JSON records in one SQLite file. Changes are
 * visible to the running game at once and reach the file on CommitFrame or Save, so the tests look
 * at the file through a second connection or by opening the stores again. The later tests damage,
 * lock or write-protect the file. An unusable file is set aside and replaced by an empty one,
 * while a sound file that cannot be written is left in place, its values are read, and the run
 * goes on in memory with a reason given.
 */
#include "engine/io/stores.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "immutable_file.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::SetImmutable;

// A sample record for the file store. Its default values matter: a field that cannot be read from
// the JSON keeps them.
struct Purchase {
  int id = 0;
  std::string sku;
  std::vector<float> prices;
  BRIMFUL_JSON_FIELDS(Purchase, id, sku, prices)
};

class StoresTest : public ::testing::Test {
 protected:
  // Each call stands for a new run of the game on the same folder.
  std::unique_ptr<Stores> Open() { return Stores::Open(folder_.Path()); }
  std::filesystem::path File() const { return folder_.Path() / Stores::kFileName; }

  // Rows in the file as another connection sees them: what has really been committed.
  int CommittedRows(const char* table) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    // Stays -1 if the file, the table or the query fails, so a failure cannot pass for an empty
    // table.
    int count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      count = sqlite3_column_int(statement, 0);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  }

  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      // SQLite's -wal and -shm companions may be set aside along with the database; skipping them
      // makes one damaged store count once.
      if (name.starts_with(std::string(Stores::kFileName) + ".corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  test::TempFolder folder_;
};

TEST_F(StoresTest, PreferencesAreTypedAndDefaultOtherwise) {
  auto stores = Open();
  ASSERT_TRUE(stores->IsPersistent());
  PreferenceStore& prefs = stores->Preferences();
  EXPECT_EQ(prefs.GetInt("missing", 5), 5);
  EXPECT_EQ(prefs.GetString("missing", "x"), "x");
  prefs.SetInt("count", 3);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetString("name", "Zo\xC3\xAB");
  EXPECT_EQ(prefs.GetInt("count"), 3);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetString("name"), "Zo\xC3\xAB");
  EXPECT_EQ(prefs.GetFloat("count", -1.0f), -1.0f) << "another type reads as the default";
  EXPECT_EQ(prefs.GetInt("name", -1), -1);
  EXPECT_TRUE(prefs.HasKey("volume"));
  // A key holds one value of one type. Writing a text drops the earlier 3, so GetInt falls back to
  // its default of 7.
  prefs.SetString("count", "now a text");
  EXPECT_EQ(prefs.GetInt("count", 7), 7);
  EXPECT_EQ(prefs.GetString("count"), "now a text");
}

TEST_F(StoresTest, ValuesReachTheFileOnlyWhenTheFrameCommits) {
  auto stores = Open();
  stores->Preferences().SetInt("a", 1);
  stores->Files().Save("queue", std::vector<int>{1, 2});
  // Zero and not -1: the tables exist from opening on, and just the rows wait for the commit.
  EXPECT_EQ(CommittedRows("preferences"), 0);
  EXPECT_EQ(CommittedRows("files"), 0);
  stores->CommitFrame();
  EXPECT_EQ(CommittedRows("preferences"), 1);
  EXPECT_EQ(CommittedRows("files"), 1);
  stores->Preferences().SetInt("b", 2);
  stores->Preferences().Save();
  EXPECT_EQ(CommittedRows("preferences"), 2) << "Save commits at once";
}

TEST_F(StoresTest, EveryValueSurvivesReopening) {
  // The length is given because the text would otherwise end at its zero byte, after "a".
  const std::string withNul("a\0b", 3);
  {
    // The inner scope closes the stores, so the values below must come from the file and not from
    // memory.
    auto stores = Open();
    PreferenceStore& prefs = stores->Preferences();
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    prefs.SetFloat("tenth", 0.1f);
    // Smaller than the smallest normal float, so a conversion that flushes such values to zero
    // would show here.
    prefs.SetFloat("tiny", 1e-40f);
    prefs.SetString("nul", withNul);
    prefs.SetString("empty", "");
    stores->Files().Save("purchase", Purchase{7, "gem_pack", {0.99f, 4.99f}});
    stores->Files().Save("count", 12);
    stores->CommitFrame();
  }
  auto stores = Open();
  PreferenceStore& prefs = stores->Preferences();
  EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("tiny"), 1e-40f);
  EXPECT_EQ(prefs.GetString("nul"), withNul);
  EXPECT_TRUE(prefs.HasKey("empty"));
  // A stored empty text is a value of its own and must not read as the default.
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  std::optional<Purchase> purchase = stores->Files().Load<Purchase>("purchase");
  ASSERT_TRUE(purchase.has_value());
  EXPECT_EQ(purchase->sku, "gem_pack");
  EXPECT_EQ(purchase->prices, (std::vector<float>{0.99f, 4.99f}));
  EXPECT_EQ(stores->Files().Load<int>("count"), 12);
}

TEST_F(StoresTest, DeletionsPersistAndDeleteAllClearsOnlyEarlierValues) {
  {
    auto stores = Open();
    for (const char* key : {"a", "b", "c"}) stores->Preferences().SetInt(key, 1);
    stores->CommitFrame();
    stores->Preferences().DeleteKey("a");
    // By now "b" has a committed row, so the next commit has to update one row and delete another,
    // not just insert.
    stores->Preferences().SetInt("b", 2);
    stores->CommitFrame();
  }
  {
    auto stores = Open();
    EXPECT_FALSE(stores->Preferences().HasKey("a"));
    EXPECT_EQ(stores->Preferences().GetInt("b"), 2);
    EXPECT_TRUE(stores->Preferences().HasKey("c"));
    stores->Preferences().SetInt("before", 1);
    // Falls between two writes of one frame, so the commit must respect their order: "before" goes
    // although it never reached the file, and "after" stays. "b" and "c" were committed by an
    // earlier run and must go too.
    stores->Preferences().DeleteAll();
    stores->Preferences().SetInt("after", 1);
    stores->Files().Save("kept", true);
    EXPECT_FALSE(stores->Preferences().HasKey("c"));
    stores->CommitFrame();
  }
  auto stores = Open();
  EXPECT_FALSE(stores->Preferences().HasKey("b"));
  EXPECT_FALSE(stores->Preferences().HasKey("c"));
  EXPECT_FALSE(stores->Preferences().HasKey("before"));
  EXPECT_TRUE(stores->Preferences().HasKey("after"));
  EXPECT_TRUE(stores->Files().Exists("kept")) << "deleting all preferences leaves the file store alone";
}

TEST_F(StoresTest, FileStoreKeepsTheLastSaveAndMapsLeniently) {
  auto stores = Open();
  FileStore& files = stores->Files();
  EXPECT_FALSE(files.Exists("purchase"));
  EXPECT_FALSE(files.Load<Purchase>("purchase").has_value());
  EXPECT_EQ(files.LoadJson("purchase"), nullptr);
  files.Save("purchase", Purchase{1, "a", {}});
  // Saved again before any commit, so the later record has to replace the pending one.
  files.Save("purchase", Purchase{2, "b", {}});
  stores->CommitFrame();
  // The new stores open before the assignment closes the old ones, so the record is found because
  // it was committed, not because the old stores were closed.
  stores = Open();
  EXPECT_EQ(stores->Files().Load<Purchase>("purchase")->id, 2);
  // The id is a text where a number belongs, and prices is absent. Loading still succeeds: id
  // keeps its default 0 and sku is read.
  stores->Files().SaveJson("purchase", Json::parse(R"({"id":"three","sku":"c"})"));
  test::LogCapture quiet;
  std::optional<Purchase> lenient = stores->Files().Load<Purchase>("purchase");
  ASSERT_TRUE(lenient.has_value());
  EXPECT_EQ(lenient->id, 0);
  EXPECT_EQ(lenient->sku, "c");
}

TEST_F(StoresTest, CorruptOrUnusableFilesAreSetAsideAndTheStoresStartEmpty) {
  // One way to spoil the store: apply receives the path of the store file and leaves something
  // unusable there.
  struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
  };
  const auto makeLargeStore = [this] {
    auto stores = Open();
    // 3000 values of 200 bytes come to some 600000 bytes, so the database spans many pages and
    // cutting the file in half loses a good part of them.
    for (int i = 0; i < 3000; ++i) stores->Preferences().SetString("key" + std::to_string(i), std::string(200, 'v'));
    stores->CommitFrame();
  };
  const Damage damages[] = {
      {"garbage", [](const auto& file) { std::ofstream(file) << std::string(5000, 'x'); }},
      {"truncated", [&](const auto& file) {
         makeLargeStore();
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       }},
      {"a folder in its place", [](const auto& file) { std::filesystem::create_directories(file / "inner"); }},
      {"foreign tables", [](const auto& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE preferences (a, b, c)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"the right columns and one more that every write must fill", [](const auto& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // Reading this table works, but an insert that fills just key and json fails on owner,
         // which has no default. Looking for the expected columns is therefore not enough to
         // accept a file.
         sqlite3_exec(db, "CREATE TABLE files (key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL, owner NOT NULL)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Clears what the previous round left. It has to be remove_all, since one kind of damage puts
    // a folder in the file's place.
    std::filesystem::remove_all(File());
    for (const auto& aside : SetAsideFiles()) std::filesystem::remove_all(aside);
    damage.apply(File());
    // Starts after the damage is done, so that the count of one below covers the opening alone.
    test::LogCapture log;
    {
      auto stores = Open();
      EXPECT_TRUE(stores->IsPersistent());
      // The truncated store did hold key1. What is left of a damaged file is not partly taken
      // over; the stores start empty.
      EXPECT_FALSE(stores->Preferences().HasKey("key1"));
      stores->Preferences().SetInt("fresh", 1);
      stores->CommitFrame();
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("set aside"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    // Opens once more, to show that the replacement file was really written and is accepted by the
    // next run.
    EXPECT_EQ(Open()->Preferences().GetInt("fresh"), 1) << "the new file works";
  }
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoresTest, AReadOnlyFileIsReadNeverWrittenAndOutlivesKilledRuns) {
  {
    auto stores = Open();
    stores->Preferences().SetInt("level", 7);
    stores->CommitFrame();
  }
  // The immutable flag is used because ordinary permission bits do not stop root, and tests may
  // well run as root.
  if (!SetImmutable(File(), true)) GTEST_SKIP() << "this file system cannot make a file read-only for every user";
  const std::string before = Contents(File());
  // Two runs, so that the second one also meets whatever the first left behind when it was killed.
  for (int run = 0; run < 2; ++run) {
    // A run that plays on and is killed mid-frame.
    const pid_t child = ::fork();
    if (child == 0) {
      auto stores = Open();
      // Leaves by _exit so that the child does not run on into the test framework's own code. The
      // parent then sees a normal exit instead of a signal, which fails the WIFSIGNALED check.
      if (stores->IsPersistent() || stores->Preferences().GetInt("level") != 7) ::_exit(3);
      stores->Preferences().SetInt("level", 8);
      stores->CommitFrame();
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the run saw the store as writable or lost its values: " << status;
  }
  test::LogCapture log;
  {
    auto stores = Open();
    EXPECT_FALSE(stores->IsPersistent());
    EXPECT_EQ(stores->Preferences().GetInt("level"), 7);
    stores->Preferences().SetInt("level", 9);
    // Must leave the file alone: it is compared byte for byte with its earlier contents below.
    stores->CommitFrame();
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("read-only"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(Contents(File()), before);
  EXPECT_TRUE(SetAsideFiles().empty()) << "sound values are not set aside";
  // Needed for the writable run that follows, and for the folder to be removable afterwards.
  ASSERT_TRUE(SetImmutable(File(), false));
  auto writable = Open();
  EXPECT_TRUE(writable->IsPersistent());
  // Still 7: neither the 8 of the killed runs nor the 9 of the last one got into the file.
  EXPECT_EQ(writable->Preferences().GetInt("level"), 7);
}

TEST_F(StoresTest, AnUncreatableFolderFallsBackToMemory) {
  // A folder cannot be made beneath a plain file, whoever the user is, so this needs no permission
  // tricks.
  std::ofstream(folder_.Path() / "plain-file") << "x";
  test::LogCapture log;
  auto stores = Stores::Open(folder_.Path() / "plain-file" / "data");
  EXPECT_FALSE(stores->IsPersistent());
  EXPECT_NE(stores->NotKeptReason().find("cannot create"), std::string::npos) << stores->NotKeptReason();
  ASSERT_FALSE(log.Errors().empty());
  stores->Preferences().SetInt("a", 4);
  stores->CommitFrame();
  // Read after the commit, which must not drop values merely because there is no file to take
  // them.
  EXPECT_EQ(stores->Preferences().GetInt("a"), 4);
}

// A store written earlier and left in rollback mode, as another tool may leave it: switching it to
// WAL needs the file to itself, so a reader's lock blocks the switch.
void WriteRollbackStore(const std::filesystem::path& folder, int level) {
  {
    // The stores are closed at the end of this scope, since changing the journal mode needs the
    // file without other connections.
    auto stores = Stores::Open(folder);
    stores->Preferences().SetInt("level", level);
    stores->CommitFrame();
  }
  sqlite3* db = nullptr;
  sqlite3_open((folder / Stores::kFileName).c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Another program reading the store: holds a read lock until `release` is called.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    // BEGIN on its own takes no lock. The SELECT takes the read lock, and the open transaction
    // keeps it after the query has finished.
    sqlite3_exec(db_, "BEGIN; SELECT COUNT(*) FROM preferences;", nullptr, nullptr, nullptr);
  }
  void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
  // Closing also ends a transaction that was not released, so a test may leave Release out.
  ~Reader() { sqlite3_close(db_); }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(StoresTest, AReaderHoldingTheFileAtStartIsWaitedForNotDropped) {
  WriteRollbackStore(folder_.Path(), 8);
  Reader reader(File());
  // Open below blocks the main thread, so the lock has to be released from another one. Open must
  // therefore wait longer than these 300 milliseconds.
  std::thread release([&reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    reader.Release();
  });
  auto stores = Open();
  release.join();
  EXPECT_TRUE(stores->IsPersistent()) << stores->NotKeptReason();
  EXPECT_TRUE(stores->NotKeptReason().empty());
  EXPECT_EQ(stores->Preferences().GetInt("level"), 8);
  stores->Preferences().SetInt("level", 9);
  stores->CommitFrame();
  // Closes this run first, so that the next line reads what it left in the file.
  stores.reset();
  EXPECT_EQ(Open()->Preferences().GetInt("level"), 9) << "the run's progress was kept";
}

TEST_F(StoresTest, ALockHeldPastTheTimeOutLeavesTheValuesReadAndSaysNothingIsKept) {
  WriteRollbackStore(folder_.Path(), 8);
  Reader reader(File());
  test::LogCapture log;
  // Nobody releases the reader, so Open waits until it gives up. A read lock does not keep other
  // readers out, which is why the level can still be loaded.
  auto stores = Open();
  EXPECT_FALSE(stores->IsPersistent());
  EXPECT_EQ(stores->Preferences().GetInt("level"), 8) << "the player keeps their level for the run";
  EXPECT_NE(stores->NotKeptReason().find("in use"), std::string::npos) << stores->NotKeptReason();
  EXPECT_TRUE(SetAsideFiles().empty()) << "a busy file is sound";
}

TEST_F(StoresTest, AReadOnlyFileInAReadOnlyFolderIsStillRead) {
  {
    auto stores = Open();
    stores->Preferences().SetInt("level", 8);
    stores->Files().Save("record", std::vector<int>{1, 2});
    stores->CommitFrame();
  }
  // If the file was protected but the folder could not be, the file's flag is taken off again so
  // that the temporary folder can be deleted.
  if (!SetImmutable(File(), true) || !SetImmutable(folder_.Path(), true)) {
    SetImmutable(File(), false);
    GTEST_SKIP() << "this file system cannot make a folder read-only for every user";
  }
  // Harder than a read-only file alone: SQLite normally wants to create companion files beside a
  // WAL database, and this folder takes no new files.
  auto stores = Open();
  const std::string reason = stores->NotKeptReason();
  const int level = stores->Preferences().GetInt("level");
  // The results are copied out, the stores closed and the flags cleared before the checks, so that
  // clean-up works whatever the checks find.
  stores.reset();
  SetImmutable(folder_.Path(), false);
  SetImmutable(File(), false);
  EXPECT_EQ(level, 8) << "not a new game";
  EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
}

TEST_F(StoresTest, AFolderThatCannotBeWrittenSaysNothingIsKept) {
  // The folder is still empty here, so there are no earlier values to read and no file can be
  // created.
  if (!SetImmutable(folder_.Path(), true)) GTEST_SKIP() << "this file system cannot make a folder read-only";
  auto stores = Open();
  const bool persistent = stores->IsPersistent();
  const std::string reason = stores->NotKeptReason();
  stores->Preferences().SetInt("a", 4);
  stores->CommitFrame();
  const int a = stores->Preferences().GetInt("a");
  stores.reset();
  SetImmutable(folder_.Path(), false);
  EXPECT_FALSE(persistent);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(a, 4) << "the run plays on in memory";
}

TEST_F(StoresTest, AFailedCommitKeepsTheChangesForTheNextOne) {
  auto stores = Open();
  stores->Preferences().SetInt("a", 1);
  // Puts one row in the file before the trouble starts; the final count of two is this row and
  // "b".
  stores->CommitFrame();
  // Another connection holding the write lock makes our commits fail for a while.
  sqlite3* other = nullptr;
  sqlite3_open(File().c_str(), &other);
  // IMMEDIATE takes the write lock at once, without waiting for a first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  test::LogCapture log;
  stores->Preferences().SetInt("b", 2);
  stores->Files().Save("c", 3);
  stores->CommitFrame();
  // Fails for the same reason as the commit before it, and must not add a second error to the log.
  stores->CommitFrame();
  EXPECT_EQ(log.Errors().size(), 1u) << "one report, not one a frame";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again before this commit, so "b" and "c" can only come from the changes kept
  // when the two earlier commits failed.
  stores->CommitFrame();
  EXPECT_EQ(CommittedRows("preferences"), 2);
  EXPECT_EQ(CommittedRows("files"), 1);
}

}  // namespace
}  // namespace engine
