// The Firebase stand-in: continuations on a task thread after the profile's delay, and the analytics
// events Firebase accepts.
#include "host/sdk/firebase_sdk.h"

#include <gtest/gtest.h>

#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

// Adds nothing to HostTest; TEST_F needs a class of its own to name the suite.
class FirebaseTest : public HostTest {};

// Requests are chained as an app would do it: the token, the instance id and the first event wait
// until the dependency check has answered.
TEST_F(FirebaseTest, TheDependencyCheckContinuesOnATaskThread) {
  DeviceProfile profile;
  profile.firebase.delay = 1;
  Start(profile);
  ThreadProbe checked, token, instance;
  // Written on the task thread and read by the test, hence atomic. It starts at a failure value,
  // so Available can only come from the callback.
  std::atomic<FirebaseDependencyStatus> status{FirebaseDependencyStatus::UnavailableOther};
  std::string tokenText, instanceText;
  FirebaseSdk& firebase = device->firebase();
  // The callbacks capture locals by reference, so the test has to settle until they have run
  // before it returns.
  firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus s) {
    checked.Hit(HostThread::FirebaseTasks);
    status = s;
    firebase.GetInstallationTokenAsync([&](engine::Result<std::string> t) {
      token.Hit(HostThread::FirebaseTasks);
      tokenText = t.ValueOr("");
    });
    firebase.GetAnalyticsInstanceIdAsync([&](engine::Result<std::string> id) {
      instance.Hit(HostThread::FirebaseTasks);
      instanceText = id.ValueOr("");
    });
    firebase.LogEvent("test_logEvent");
  });
  // With a delay of 1, the check is still open at 0.5 seconds and answered by 1.1. The two nested
  // requests start at that point and need a further delay, so they are in by 2.2.
  Settle(0.5);
  EXPECT_EQ(checked.calls, 0);
  Settle(0.6);
  EXPECT_EQ(checked.calls, 1);
  EXPECT_EQ(status.load(), FirebaseDependencyStatus::Available);
  Settle(1.1);
  EXPECT_TRUE(checked.onExpected && token.onExpected && instance.onExpected);
  EXPECT_FALSE(tokenText.empty());
  EXPECT_FALSE(instanceText.empty());
  EXPECT_EQ(firebase.DefaultAppOptions().projectId, profile.firebase.projectId);
  ASSERT_EQ(firebase.loggedEvents().size(), 1u);
  EXPECT_EQ(firebase.loggedEvents()[0].name, "test_logEvent");
}

TEST_F(FirebaseTest, WhenUnavailableTheCheckSaysSoAndEventsAreDropped) {
  DeviceProfile profile;
  // The check still completes in this case; it reports the status through the same callback.
  profile.firebase.dependencies = FirebaseDependencyStatus::UnavailableMissing;
  Start(profile);
  // Both flags start false, so a callback that never runs fails the test as surely as a wrong
  // answer does.
  std::atomic<bool> said{false}, tokenFailed{false};
  device->firebase().CheckAndFixDependenciesAsync(
      [&](FirebaseDependencyStatus s) { said = s == FirebaseDependencyStatus::UnavailableMissing; });
  device->firebase().GetInstallationTokenAsync([&](engine::Result<std::string> t) { tokenFailed = !t.Ok(); });
  // The event is dropped without an error, and the list is still empty after the wait.
  device->firebase().LogEvent("level_start");
  Settle(1);
  EXPECT_TRUE(said);
  EXPECT_TRUE(tokenFailed);
  EXPECT_TRUE(device->firebase().loggedEvents().empty());
  EXPECT_STREQ(DependencyStatusName(FirebaseDependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(FirebaseTest, NamesFirebaseRefusesAreDropped) {
  Start();
  FirebaseSdk& firebase = device->firebase();
  // Two of the four parameters survive: "firebase_screen" goes for its reserved prefix and
  // "ad_unit_name" because its value has 101 characters, one over the limit of 100. The event
  // itself is kept.
  firebase.LogEvent("ad_impression", {{"ad_platform", std::string("appLovin")},
                                      {"value", 0.002},
                                      {"firebase_screen", std::string("reserved")},
                                      {"ad_unit_name", std::string(101, 'x')}});
  // One name for each rule: empty, leading digit, reserved prefix, a space, and 42 characters
  // where 40 are allowed.
  for (const char* bad :
       {"", "1st_event", "firebase_event", "has space", "a_name_that_is_far_longer_than_forty_chars"}) {
    firebase.LogEvent(bad);
  }
  // Six events were logged and just "ad_impression" is left.
  ASSERT_EQ(firebase.loggedEvents().size(), 1u);
  const FirebaseEvent e = firebase.loggedEvents()[0];
  ASSERT_EQ(e.parameters.size(), 2u);
  EXPECT_EQ(e.parameters[0].name, "ad_platform");
  // Parameters keep the order they were given in, so "value" is second, and it is still stored as
  // a double.
  EXPECT_EQ(std::get<double>(e.parameters[1].value), 0.002);
}

}  // namespace
}  // namespace host::test
