// A process that is killed while it writes loses at most the frame it was in, never half of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/format.h"
#include "engine/io/stores.h"
#include "temp_folder.h"

namespace engine {
namespace {

// With the frame number itself, a frame is 21 preferences and one record, enough rows for a
// half-written frame to show.
constexpr int kKeysPerFrame = 20;

// Each frame writes the frame number under many keys of both stores, then reports the commit.
[[noreturn]] void WriteFramesUntilKilled(const std::filesystem::path& folder, int reportPipe) {
  auto stores = Stores::Open(folder);
  for (int frame = 1;; ++frame) {
    stores->Preferences().SetInt("frame", frame);
    for (int i = 0; i < kKeysPerFrame; ++i) {
      stores->Preferences().SetInt(engine::Format("k{0}_{1}", frame, i), frame);
    }
    stores->Files().Save("record" + std::to_string(frame), std::vector<int>(kKeysPerFrame, frame));
    stores->CommitFrame();
    // The number goes out only after CommitFrame returns, so the newest number the parent reads is
    // a lower bound for what the file must hold.
    if (write(reportPipe, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

TEST(StoresCrash, AKilledWriterLosesAtMostItsLastFrame) {
  test::TempFolder folder;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // The fork comes before any store is opened, because an SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    WriteFramesUntilKilled(folder.Path(), pipeEnds[1]);
  }
  // The parent drops its copy of the write end; otherwise read would block forever, not return 0,
  // if the child died early.
  close(pipeEnds[1]);
  int reported = 0;
  while (reported < 40 && read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  // A child that gave up through _exit counts as exited, not signaled, and fails here.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(reported, 40);

  auto stores = Stores::Open(folder.Path());
  const int last = stores->Preferences().GetInt("frame");
  EXPECT_GE(last, reported) << "every reported frame was committed";
  // Frames up to last must be complete. The three after it must have left no key and no record,
  // which catches a frame that was cut in half.
  for (int frame = 1; frame <= last + 3; ++frame) {
    const bool committed = frame <= last;
    for (int i = 0; i < kKeysPerFrame; ++i) {
      const std::string key = engine::Format("k{0}_{1}", frame, i);
      ASSERT_EQ(stores->Preferences().HasKey(key), committed) << key;
      if (committed) {
        ASSERT_EQ(stores->Preferences().GetInt(key), frame) << key;
      }
    }
    const std::string record = "record" + std::to_string(frame);
    ASSERT_EQ(stores->Files().Exists(record), committed) << record;
    if (committed) {
      EXPECT_EQ(stores->Files().Load<std::vector<int>>(record), std::vector<int>(kKeysPerFrame, frame));
    }
  }
}

}  // namespace
}  // namespace engine
