#include "net/services/network_time_web_api.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/date_time.h"
#include "framework/core/time_mgr.h"
#include "net_fixture.h"

// POSIX leaves this declaration to the program; posix_spawn below uses it to give the child this
// process's environment.
extern char** environ;

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::Return;

constexpr std::int64_t kServerNow = 1735689600123;  // 2025-01-01 00:00:00.123 UTC

class NetworkTimeTest : public NetTest {
 protected:
  // The row carries only a prefix, because the clock service in the backend configuration has
  // neither a secret nor a DES key.
  std::shared_ptr<NetworkTimeWebApi> Api() {
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
    row->SetPrefix(origin_);
    return std::make_shared<NetworkTimeWebApi>(row, GameSettings{});
  }

  // Hides the fixture's template of the same name. It starts from a failed answer at -1, so a
  // promise that never resolves cannot pass for time 0, which the epoch test accepts as a real
  // answer.
  NetworkTime Await(engine::Promise<NetworkTime> promise) {
    NetworkTime answer{false, DateTime{-1}};
    bool answered = false;
    promise.Then([&](const NetworkTime& t) {
      answer = t;
      answered = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return answered; }));
    return answer;
  }
};

TEST_F(NetworkTimeTest, ReadsTheServerTimeOnTheLocalClockAndTheGameAppliesIt) {
  server_->SetClock([] { return kServerNow; });
  NetworkTime local = Await(Api()->GetLocalTime(false, 0, true));
  ASSERT_TRUE(local.ok);
  EXPECT_EQ(engine::FormatDateTime(local.time.millis), "2025-01-01 08:00:00") << "UTC+8";
  // The zone offset of 480 minutes is 28,800,000 ms, so millis holds a shifted local count and not
  // UTC.
  EXPECT_EQ(local.time.millis, kServerNow + 8 * 3600 * 1000);

  NetworkTime utc = Await(Api()->GetUtcTime(false, 0, false));
  ASSERT_TRUE(utc.ok);
  EXPECT_EQ(utc.time.millis, kServerNow);

  TimeMgr::Instance().SyncTime(local.time);
  EXPECT_TRUE(TimeMgr::Instance().IsSynced());
  EXPECT_EQ(TimeMgr::Instance().NowTime().millis, local.time.millis);
  // Sixty frames of 1/60 s make 1000 ms of virtual time; the tolerance of 20 ms is a little more
  // than one frame.
  engine_.RunFrames(60);
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis - local.time.millis), 1000.0, 20.0)
      << "then runs on with real time";
}

TEST_F(NetworkTimeTest, SendsAPlainGetWithoutQuerySignatureOrBody) {
  Await(Api()->GetLocalTime(false, 0, false));
  const backend::ReceivedRequest seen = server_->Received().back();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/adv_time/time/getCurrentTime");
}

TEST_F(NetworkTimeTest, RepliesItCannotUseAnswerFalseWithTheLocalTimeNow) {
  struct Case {
    const char* name;
    backend::FaultMode mode;
  };
  const Case cases[] = {
      {"status 500 with a JSON body", backend::FaultMode::Error500},
      {"garbage under status 200", backend::FaultMode::Garbage},
      {"connection cut", backend::FaultMode::Drop},
  };
  // Read before the requests as a lower bound. The fixture's clock gains a millisecond per read
  // instead of following real time, so a minute is a wide upper margin.
  const std::int64_t localNow = engine::WallClock::NowLocal();
  for (const Case& c : cases) {
    // The fault is good for one request, so nothing of it is left when the next case starts.
    server_->SetFault(NetworkTimeWebApi::kPath, backend::Fault{c.mode, 0, 1});
    NetworkTime answer = Await(Api()->GetLocalTime(false, 0, false));
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_GE(answer.time.millis, localNow) << c.name;
    EXPECT_LT(answer.time.millis, localNow + 60000) << c.name;
  }
}

TEST_F(NetworkTimeTest, TheEpochAndSmallIntegersAreTimesLikeAnyOther) {
  auto api = Api();
  server_->SetClock([] { return std::int64_t{0}; });
  NetworkTime epoch = Await(api->GetLocalTime(false, 0, false));
  ASSERT_TRUE(epoch.ok);
  EXPECT_EQ(engine::FormatDateTime(epoch.time.millis), "1970-01-01 08:00:00");
  server_->SetClock([] { return std::int64_t{12345}; });
  NetworkTime small = Await(api->GetUtcTime(false, 0, false));
  ASSERT_TRUE(small.ok);
  EXPECT_EQ(small.time.millis, 12345);
}

TEST_F(NetworkTimeTest, RetryKeepsThePlainUrlAndAnswersTheFirstCaller) {
  auto face = InstallFace();
  EXPECT_CALL(*face, OpenInterrupt(_)).WillOnce(Return(engine::Promise<RetryResult>::Resolved(RetryResult{true, false})));
  server_->SetClock([] { return kServerNow; });
  // Only the first request is cut; the retry finds the fault used up and gets the real time.
  server_->SetFault(NetworkTimeWebApi::kPath, backend::Fault{backend::FaultMode::Drop, 0, 1});
  NetworkTime answer = Await(Api()->GetUtcTime(false, 0, true));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.time.millis, kServerNow);
  const std::vector<backend::ReceivedRequest> seen = server_->Received();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].target, "/adv_time/time/getCurrentTime");
}

TEST_F(NetworkTimeTest, TestModePointsTheSharedRowAtTheSettingsPrefix) {
  auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
  row->SetPrefix("http://127.0.0.1:1");
  GameSettings settings;
  settings.EnableTestMode = true;
  settings.NetworkTime = origin_;
  auto api = std::make_shared<NetworkTimeWebApi>(row, settings);
  EXPECT_EQ(row->prefix, origin_) << "the row itself changed";
  EXPECT_TRUE(Await(api->GetLocalTime(false, 0, false)).ok);
}

// The stand-in as its own program: started on a free port, it answers the network-time client.
TEST_F(NetworkTimeTest, BackendProgramOnPortZeroPrintsItsPortAndAnswers) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const char* argv[] = {BRIMFUL_BACKEND_EXE, "--port", "0", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, BRIMFUL_BACKEND_EXE, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its own write end, or the reads below would never see end of file if
  // the child exited early.
  close(out[1]);
  // Reading one byte at a time stops exactly at the newline and leaves the request log in the pipe
  // for the second loop.
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ASSERT_THAT(line, ::testing::StartsWith("listening on 127.0.0.1:"));
  const std::string port = line.substr(line.rfind(':') + 1);

  auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
  row->SetPrefix("http://127.0.0.1:" + port);
  auto api = std::make_shared<NetworkTimeWebApi>(row, GameSettings{});
  NetworkTime answer = Await(api->GetLocalTime(false, 0, true));
  EXPECT_TRUE(answer.ok);
  std::string log;
  while (read(out[0], &c, 1) == 1 && c != '\n') log += c;
  EXPECT_THAT(log, ::testing::HasSubstr("GET /adv_time/time/getCurrentTime -> 200"));

  // The child has to turn SIGTERM into a normal exit with status 0; death by the signal itself
  // would fail WIFEXITED. The waitpid call also reaps the process.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace NetLayer::test
