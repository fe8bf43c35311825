// The attribution stand-in: the install's answer as a message to the named object, after the
// profile's delay, once per run; events from any thread.
#include "host/sdk/appsflyer_sdk.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/game_object.h"
#include "host/event_log.h"
#include "host/java/message_target.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

// Answers are collected as pairs of method name and text. The list has no lock, because the
// handlers expect to run on the main thread and check that they do.
class AppsFlyerTest : public HostTest {
 protected:
  // Order matters: Start makes the device, then the object has to exist under the same name that
  // InitSDK receives, since answers are addressed by that name. The returned SDK belongs to the
  // current device, so call this again after a reset.
  AppsFlyerSdk& StartWithListener(DeviceProfile profile) {
    Start(std::move(profile));
    auto* object = engine::GameObject::Create("AppsFlyerMgr");
    auto* target = object->AddComponent<jni::MessageTarget>();
    for (const char* method : {"onConversionDataSuccess", "onConversionDataFail"}) {
      target->On(method, [this, method](const std::string& text) {
        EXPECT_TRUE(device->IsOn(HostThread::Main));
        // The method name is stored with the text, so a success and a failure can't be mistaken
        // for each other.
        messages.emplace_back(method, text);
      });
    }
    AppsFlyerSdk& sdk = device->appsFlyer();
    sdk.SetIsDebug(false);
    sdk.InitSDK("dev-key", "", "AppsFlyerMgr");
    return sdk;
  }
  std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(AppsFlyerTest, ConversionDataArrivesAsAMessageAfterTheDelay) {
  DeviceProfile profile;
  profile.attribution.delay = 2;
  profile.attribution.organic = false;
  profile.attribution.mediaSource = "googleadwords_int";
  profile.attribution.campaign = "spring";
  // Extra fields are merged into the answer with their types kept: the text "null" stays a string
  // and false stays a boolean, as the checks below require.
  profile.attribution.fields = {{"agency", "null"}, {"is_fb", false}};
  AppsFlyerSdk& sdk = StartWithListener(profile);
  sdk.StartSDK();
  // With a delay of 2, nothing may have come at 1.5 seconds; the next wait brings the total to 2.5
  // and the answer is there.
  Settle(1.5);
  EXPECT_TRUE(messages.empty());
  Settle(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, "onConversionDataSuccess");

  auto data = AppsFlyerSdk::CallbackStringToDictionary(messages[0].second);
  // ASSERT stops the test here, because the lines below read through the result.
  ASSERT_TRUE(data.Ok()) << data.ErrorText();
  EXPECT_EQ((*data)["af_status"], "Non-organic");
  EXPECT_EQ((*data)["media_source"], "googleadwords_int");
  EXPECT_EQ((*data)["campaign"], "spring");
  EXPECT_EQ((*data)["agency"], "null");
  EXPECT_EQ((*data)["is_fb"], false);

  sdk.StartSDK();  // once per run
  Settle(5);
  EXPECT_EQ(messages.size(), 1u);
}

// The default profile describes an organic install. The media source key has to be absent, not
// present with an empty value.
TEST_F(AppsFlyerTest, AnOrganicInstallHasNoMediaSource) {
  AppsFlyerSdk& sdk = StartWithListener(DeviceProfile{});
  sdk.StartSDK();
  Settle(3);
  ASSERT_EQ(messages.size(), 1u);
  auto data = *AppsFlyerSdk::CallbackStringToDictionary(messages[0].second);
  EXPECT_EQ(data["af_status"], "Organic");
  EXPECT_FALSE(data.contains("media_source"));
}

TEST_F(AppsFlyerTest, AFailureOrNoAnswerAtAll) {
  DeviceProfile failing;
  failing.attribution.answer = AttributionAnswer::Failure;
  failing.attribution.error = "network timeout";
  StartWithListener(failing).StartSDK();
  Settle(3);
  // A failure carries the profile's error as plain text, not as a dictionary to parse.
  EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{"onConversionDataFail", "network timeout"}}));

  // The second half needs a fresh device, and the fixture's list outlives the first one, so both
  // are cleared before starting again.
  device.reset();
  messages.clear();
  DeviceProfile silent;
  silent.attribution.answer = AttributionAnswer::None;
  StartWithListener(silent).StartSDK();
  // Two minutes without a message is what None means: neither the success nor the failure method
  // is called.
  Settle(120);
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppsFlyerTest, WithoutInitNothingStartsAndNoAnswerComes) {
  Start();
  // The target is in place under the usual name, so the silence below comes from the skipped
  // InitSDK and not from a missing receiver.
  engine::GameObject::Create("AppsFlyerMgr")
      ->AddComponent<jni::MessageTarget>()
      ->On("onConversionDataSuccess", [this](const std::string& t) { messages.emplace_back("success", t); });
  device->appsFlyer().StartSDK();
  Settle(5);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(device->appsFlyer().started());
}

TEST_F(AppsFlyerTest, EventsMayComeFromAnyThreadAndReachTheLog) {
  AppsFlyerSdk& sdk = StartWithListener(DeviceProfile{});
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    // `t` is captured by value because the loop changes it; the SDK is shared by reference, which
    // is the point of the test.
    senders.emplace_back([&sdk, t] {
      for (int i = 0; i < 25; ++i) sdk.SendEvent("ad_revenue", {{"af_revenue", std::to_string(t)}, {"currency", "$"}});
    });
  }
  // Joining first makes "stay_1" certain to be the last event and the count final: 4 threads times
  // 25 events, plus 1, is 101.
  for (auto& s : senders) s.join();
  sdk.SendEvent("stay_1", {});
  EXPECT_EQ(sdk.sentEvents().size(), 101u);
  // StartSDK was never called here. Events are still accepted, but they are marked as sent before
  // the start.
  EXPECT_FALSE(sdk.sentEvents().back().started);
  int logged = 0;
  // The log is shared by the whole device, so lines are filtered by source and event name before
  // counting.
  for (const auto& line : device->events().Lines()) {
    if (line["source"] == "appsflyer" && line["event"] == "event") ++logged;
  }
  EXPECT_EQ(logged, 101);
  // A list is valid JSON but not a dictionary, so parsing has to report an error.
  EXPECT_FALSE(AppsFlyerSdk::CallbackStringToDictionary("[1, 2]").Ok());
}

}  // namespace
}  // namespace host::test
