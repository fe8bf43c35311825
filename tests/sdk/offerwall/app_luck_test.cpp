// The offer-wall bridge against the simulated library: its calls, the key check, and the library's
// messages raised as events on the kept "AppLuckEvents" object.
#include "sdk/offerwall/app_luck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "host/event_log.h"
#include "host/offerwall/offer_wall_service.h"
#include "sdk/offerwall/app_luck_events.h"
#include "tests/framework/core/log_capture.h"
#include "tests/host/host_fixture.h"

namespace sdk_testing {
namespace {

// Runs the bridge against a host whose offer wall has short, fixed timings, and writes down the
// events it raises. Tests change `profile` before StartWall, which passes it to Start. All
// recorders share `heard`, so its order is the order of arrival across different events.
class AppLuckTest : public host::test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // These three values explain the waits and results below: Settle(1.1) outlasts the delay of 1,
    // Settle(4) covers one visit, and the hidden event reports the count 3.
    profile.offerWall.delay = 1;
    profile.offerWall.visitSeconds = 4;
    profile.offerWall.hiddenCount = 3;
  }
  void TearDown() override {
    // The events are static members of AppLuckEvents and outlive the test, while the recorders
    // capture this fixture. Left subscribed, they would write into a destroyed object when a later
    // test raises the event.
    for (const auto& unsubscribe : unsubscribes) unsubscribe();
    HostTest::TearDown();
  }

  AppLuck& StartWall() {
    Start(profile);
    return AppLuck::instance();
  }
  // Subscribes a recorder of the event for this test only.
  template <class... A>
  void Record(const EventAccess<A...>& event, const std::string& name) {
    typename EventAccess<A...>::Handler handler([this, name](A... args) {
      // Each argument is followed by a comma, the last one too: key-1 and 3 give
      // "hidden(key-1,3,)", while an event without arguments gives "init()".
      std::string line = name + "(";
      ((line += Text(args) + ","), ...);
      heard.push_back(line + ")");
    });
    event.Add(handler);
    // Keeps a copy of the handler, since Remove has to be given the one that was added. The event
    // is held by reference and must still exist when TearDown runs.
    unsubscribes.push_back([&event, handler] { event.Remove(handler); });
  }
  static std::string Text(const std::string& text) { return text; }
  static std::string Text(int number) { return std::to_string(number); }

  /// The offer-wall lines of the host's event log named `event`.
  std::vector<engine::Json> Sent(const std::string& event) const {
    std::vector<engine::Json> lines;
    for (const engine::Json& line : device->events().Lines()) {
      if (line["source"] == "offerwall" && line["event"] == event) lines.push_back(line);
    }
    return lines;
  }

  host::DeviceProfile profile;
  framework_testing::LogCapture messages;
  std::vector<std::string> heard;
  std::vector<std::function<void()>> unsubscribes;
};

TEST_F(AppLuckTest, TheFirstUseMakesTheKeptEventsObject) {
  AppLuck& wall = StartWall();
  EXPECT_EQ(&AppLuck::instance(), &wall);
  engine::GameObject* events = engine::GameObject::Find("AppLuckEvents");
  ASSERT_NE(events, nullptr);
  EXPECT_NE(events->GetComponent<AppLuckEvents>(), nullptr);
  EXPECT_EQ(events->scene(), engine::World::kKeptScene);
  // Neither a second use nor a finished frame may replace the object, so the same pointer is
  // expected afterwards.
  AppLuck::instance();
  engine.RunFrame();
  EXPECT_EQ(engine::GameObject::Find("AppLuckEvents"), events);
}

TEST_F(AppLuckTest, AVisitRaisesEveryEventInTurn) {
  Record(AppLuckEvents::onInitSuccessEvent, "init");
  Record(AppLuckEvents::onPlacementLoadSuccessEvent, "loaded");
  Record(AppLuckEvents::onInteractiveAdsDisplayed, "displayed");
  Record(AppLuckEvents::onInteractiveAdsHidden, "hidden");
  AppLuck& wall = StartWall();
  EXPECT_FALSE(wall.isSDKInit());
  wall.init("key-1");
  Settle(1.1);
  EXPECT_TRUE(wall.isSDKInit());
  wall.loadPlacement("key-1", "interactive", 300, 200);
  Settle(1.1);
  EXPECT_TRUE(wall.isPlacementReady("key-1"));
  // Readiness is kept per key: loading key-1 says nothing about key-2.
  EXPECT_FALSE(wall.isPlacementReady("key-2"));
  // Top comes before left in this call; two different values would show a swap.
  wall.showInteractiveEntrance("key-1", 0.25f, 0.5f);
  ASSERT_EQ(device->offerWall().entrances().size(), 1u);
  EXPECT_FLOAT_EQ(device->offerWall().entrances()[0].top, 0.25f);
  EXPECT_FLOAT_EQ(device->offerWall().entrances()[0].left, 0.5f);
  wall.hideInteractiveEntrance("key-1");
  // Hiding clears `shown` but leaves the entrance in the list, so index 0 is still valid.
  EXPECT_FALSE(device->offerWall().entrances()[0].shown);
  wall.openInteractiveAds("key-1", 2);
  Settle(0);
  // Lets the visit of four seconds run out, which brings the hidden event with its count.
  Settle(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"init()", "loaded(key-1,)", "displayed(key-1,)", "hidden(key-1,3,)"}));

  // The open call carries the mode and, by default, one visit.
  ASSERT_EQ(Sent("open").size(), 1u);
  EXPECT_EQ(Sent("open")[0]["mode"], 2);
  EXPECT_EQ(Sent("open")[0]["times"], 1);
  wall.openUrl("https://offers.example/a", 1, 2);
  EXPECT_EQ(device->offerWall().openedUrls(), std::vector<std::string>{"https://offers.example/a"});
}

// An empty key has to stop the call inside the bridge: no init reaches the host's event log, no
// entrance appears, and the library stays uninitialised even after the delay has passed.
TEST_F(AppLuckTest, CallsThatNeedAKeyMakeNoCallWithoutOne) {
  AppLuck& wall = StartWall();
  wall.init("");
  wall.loadPlacement("", "interactive", 300, 200);
  wall.showInteractiveEntrance("", 0.1f, 0.1f);
  wall.hideInteractiveEntrance("");
  Settle(1.1);
  EXPECT_TRUE(Sent("init").empty());
  EXPECT_FALSE(wall.isSDKInit());
  EXPECT_TRUE(device->offerWall().entrances().empty());
  int lines = 0;
  // Adds 1 for a line that contains the text, so a total of 4 means one message for each of the
  // four calls above.
  for (const std::string& line : messages.others) lines += line.find("preloadSk is empty") != std::string::npos;
  EXPECT_EQ(lines, 4);
}

TEST_F(AppLuckTest, AFailedStartRaisesTheFailedEvent) {
  profile.offerWall.init = host::SdkStart::Failure;
  // Success is recorded as well, so that the exact list at the end also proves it was not raised
  // beside the failure.
  Record(AppLuckEvents::onInitSuccessEvent, "init");
  Record(AppLuckEvents::onInitFailedEvent, "failed");
  AppLuck& wall = StartWall();
  wall.init("key-1");
  Settle(1.1);
  EXPECT_EQ(heard, std::vector<std::string>{"failed()"});
}

// Each subscription to the hidden event hears one hide; a handler counts once however often it
// subscribes; user interactions keep their subscribers.
TEST_F(AppLuckTest, HiddenSubscribersHearOneHideEach) {
  // Makes the events object. No host is started in this test; the messages are handed straight to
  // the component.
  AppLuck::instance();
  auto* events = engine::GameObject::Find("AppLuckEvents")->GetComponent<AppLuckEvents>();
  std::vector<std::string> hides;
  // The three hidden handlers capture locals by reference. None may stay subscribed past the end
  // of the test, and none does, because a hide uses up the subscriptions it reaches.
  EventAccess<const std::string&, int>::Handler once([&](const std::string& key, int count) {
    hides.push_back(key + "=" + std::to_string(count));
  });
  AppLuckEvents::onInteractiveAdsHidden.Add(once);
  AppLuckEvents::onInteractiveAdsHidden.Add(once);
  // A handler that subscribes again while it hears the hide is there for the next one.
  EventAccess<const std::string&, int>::Handler again([&](const std::string& key, int) {
    hides.push_back("again " + key);
  });
  EventAccess<const std::string&, int>::Handler resubscribing([&](const std::string& key, int count) {
    hides.push_back("resubscribing " + key);
    AppLuckEvents::onInteractiveAdsHidden.Add(again);
    (void)count;
  });
  AppLuckEvents::onInteractiveAdsHidden.Add(resubscribing);
  // The first hide reaches `once` a single time despite two Adds, then `resubscribing`, which adds
  // `again`. The second hide reaches just `again`, and the third finds no subscriber, so three
  // entries result from three hides.
  events->interactiveAdsHidden("key-1:3");
  events->interactiveAdsHidden("key-2:5");
  events->interactiveAdsHidden("key-3:1");
  EXPECT_EQ(hides, (std::vector<std::string>{"key-1=3", "resubscribing key-1", "again key-2"}));

  // Counts that are not whole numbers, or missing, read as 0.
  hides.clear();
  for (const char* msg : {"key-4", "key-5:x", "key-6:2.5", "key-7:"}) {
    // Has to be added again on each pass, because the hide before it used up the subscription.
    AppLuckEvents::onInteractiveAdsHidden.Add(once);
    events->interactiveAdsHidden(msg);
  }
  EXPECT_EQ(hides, (std::vector<std::string>{"key-4=0", "key-5=0", "key-6=0", "key-7=0"}));

  Record(AppLuckEvents::onUserInteractionEvent, "user");
  // The message is split at colons into two arguments. "extra" after the second colon is dropped,
  // and "close" without a colon leaves the second argument empty.
  events->userInteraction("tap:banner:extra");
  events->userInteraction("close");
  EXPECT_EQ(heard, (std::vector<std::string>{"user(tap,banner,)", "user(close,,)"}));

  // Unsubscribing stops a handler; unsubscribing one that is not there changes nothing.
  AppLuckEvents::onUserInteractionEvent.Remove(EventAccess<const std::string&, const std::string&>::Handler(
      [](const std::string&, const std::string&) {}));
  for (const auto& unsubscribe : unsubscribes) unsubscribe();
  // Emptied so that TearDown does not run the same removals again.
  unsubscribes.clear();
  events->userInteraction("tap:banner");
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace sdk_testing
