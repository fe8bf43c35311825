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
#include "tests/net/net_fixture.h"

extern char** environ;

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::Return;

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
// 00:00:00.123 UTC on the day the client was built.
const std::int64_t kServerNow = NetworkTimeWebApi::EarliestPlausibleTime() + kDayMs + 123;

class NetworkTimeTest : public NetTest {
 protected:
  std::shared_ptr<NetworkTimeWebApi> Api() {
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
    row->SetPrefix(origin_);
    return std::make_shared<NetworkTimeWebApi>(row, GameSettings{});
  }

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
  EXPECT_THAT(engine::FormatDateTime(local.time.millis), ::testing::EndsWith(" 08:00:00")) << "UTC+8";
  EXPECT_EQ(local.time.millis, kServerNow + 8 * 3600 * 1000);

  NetworkTime utc = Await(Api()->GetUtcTime(false, 0, false));
  ASSERT_TRUE(utc.ok);
  EXPECT_EQ(utc.time.millis, kServerNow);

  TimeMgr::Instance().SyncTime(local.time);
  EXPECT_TRUE(TimeMgr::Instance().IsSynced());
  EXPECT_EQ(TimeMgr::Instance().NowTime().millis, local.time.millis);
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
  const std::int64_t localNow = engine::WallClock::NowLocal();
  for (const Case& c : cases) {
    server_->SetFault(NetworkTimeWebApi::kPath, backend::Fault{c.mode, 0, 1});
    NetworkTime answer = Await(Api()->GetLocalTime(false, 0, false));
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_GE(answer.time.millis, localNow) << c.name;
    EXPECT_LT(answer.time.millis, localNow + 60000) << c.name;
  }
}

TEST_F(NetworkTimeTest, OnlyTimesFromTheDayBeforeTheBuildToACenturyOnAreTimes) {
  const std::int64_t earliest = NetworkTimeWebApi::EarliestPlausibleTime();
  const std::int64_t latest = NetworkTimeWebApi::LatestPlausibleTime();
  EXPECT_EQ(latest - earliest, 36526 * kDayMs);
  EXPECT_LE(earliest, engine::WallClock::NowUtc()) << "this machine's clock is a plausible time";
  const struct {
    const char* name;
    std::int64_t millis;
    bool ok;
  } cases[] = {
      {"the epoch", 0, false},
      {"one millisecond", 1, false},
      {"a day before the epoch", -kDayMs, false},
      {"a millisecond before the window", earliest - 1, false},
      {"the window's start", earliest, true},
      {"the window's end", latest, true},
      {"a millisecond after it", latest + 1, false},
      {"a year near 80,000", 2462000000000000, false},
  };
  auto api = Api();
  for (const auto& c : cases) {
    server_->SetClock([millis = c.millis] { return millis; });
    NetworkTime answer = Await(api->GetUtcTime(false, 0, false));
    EXPECT_EQ(answer.ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(answer.time.millis, c.millis) << c.name;
    }
  }
}

TEST_F(NetworkTimeTest, RetryKeepsThePlainUrlAndAnswersTheFirstCaller) {
  auto face = InstallFace();
  EXPECT_CALL(*face, OpenInterrupt(_)).WillOnce(Return(engine::Promise<RetryResult>::Resolved(RetryResult{true, false})));
  server_->SetClock([] { return kServerNow; });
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
  close(out[1]);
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

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace NetLayer::test
