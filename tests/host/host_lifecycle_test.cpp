// Starting and ending the simulated phone: one at a time, on a running engine, its delays on the
// engine's clock, its log in the data folder, and an end that drops pending work and joins threads.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/json.h"
#include "host/event_log.h"
#include "host/host.h"
#include "host/sdk/max_sdk.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

class HostLifecycleTest : public HostTest {};

TEST_F(HostLifecycleTest, OneHostAtATimeAndCurrentWhileItRuns) {
  Host& first = Start();
  EXPECT_EQ(Host::Current(), &first);
  EXPECT_FALSE(Host::Start(DeviceProfile{}).Ok());
  device.reset();
  EXPECT_EQ(Host::Current(), nullptr);
  EXPECT_TRUE(Host::Start(DeviceProfile{}).Ok());  // and gone again at once
}

TEST(HostWithoutEngine, NeedsARunningEngine) { EXPECT_FALSE(Host::Start(DeviceProfile{}).Ok()); }

TEST_F(HostLifecycleTest, DelaysRunOnTheEnginesClockAndNeverInsideTheCall) {
  Start();
  for (HostThread thread : {HostThread::Main, HostThread::AndroidUi, HostThread::MaxSdk, HostThread::IronSourceSdk,
                            HostThread::FirebaseTasks}) {
    ThreadProbe probe;
    device->After(0, thread, [&] { probe.Hit(thread); });
    EXPECT_EQ(probe.calls, 0);
    Settle(0);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.onExpected);

    device->After(1, thread, [&] { probe.Hit(thread); });
    Settle(0.9);
    EXPECT_EQ(probe.calls, 1);
    Settle(0.1);
    EXPECT_EQ(probe.calls, 2);
  }
}

TEST_F(HostLifecycleTest, EndingDropsPendingWorkAndJoinsItsThreads) {
  Start();
  auto ran = std::make_shared<std::atomic<int>>(0);
  for (HostThread thread : {HostThread::Main, HostThread::AndroidUi, HostThread::MaxSdk}) {
    device->After(10, thread, [ran] { ++*ran; });
    device->Post(thread, [ran] { ++*ran; });
  }
  // A load in flight when the phone goes away never answers.
  device->max().SetSdkKey("k");
  device->max().InitializeSdk();
  device.reset();
  engine.RunSeconds(11);
  EXPECT_LE(ran->load(), 2);  // at most the two thread posts that were already running
}

TEST_F(HostLifecycleTest, EventsAreAppendedAsJsonLinesInTheDataFolder) {
  Start();
  device->events().Write("test", "hello", {{"n", 1}});
  const std::string path = device->events().path();
  device.reset();
  Start();  // a second run appends
  device.reset();

  std::ifstream file(path);
  ASSERT_TRUE(file.good()) << path;
  EXPECT_EQ(path.rfind(folder.Path().string(), 0), 0u);
  std::vector<engine::Json> lines;
  for (std::string line; std::getline(file, line);) {
    engine::Json parsed = engine::Json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    lines.push_back(parsed);
  }
  int starts = 0;
  bool hello = false;
  for (const auto& line : lines) {
    EXPECT_TRUE(line.contains("time"));
    if (line["event"] == "start" && line["source"] == "host") ++starts;
    if (line["event"] == "hello" && line["n"] == 1) hello = true;
  }
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(hello);
}

}  // namespace
}  // namespace host::test
