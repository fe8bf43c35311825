// The offer-wall library's class, called statically on its object, answering with messages to the
// "AppLuckEvents" scene object.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "host/java/java_object.h"
#include "host/java/message_target.h"
#include "host/offerwall/offer_wall_service.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

using jni::JavaObject;

class OfferWallTest : public HostTest {
 protected:
  JavaObject StartWall(DeviceProfile profile = {}) {
    profile.offerWall.delay = 1;
    profile.offerWall.visitSeconds = 4;
    profile.offerWall.hiddenCount = 3;
    Start(std::move(profile));
    auto* target = engine::GameObject::Create("AppLuckEvents")->AddComponent<jni::MessageTarget>();
    for (const char* method :
         {"onInitSuccess", "onInitFailed", "placementLoadSuccess", "interactiveAdsDisplayed", "interactiveAdsHidden"}) {
      target->On(method, [this, method](const std::string& text) {
        messages.push_back(std::string(method) + "(" + text + ")");
      });
    }
    auto wall = JavaObject::New("com.appluck.webview_library.AppLuck");
    EXPECT_TRUE(wall.Ok()) << wall.ErrorText();
    return *wall;
  }
  std::vector<std::string> messages;
};

TEST_F(OfferWallTest, InitPlacementAndAVisitAnswerAsMessages) {
  JavaObject wall = StartWall();
  EXPECT_FALSE(*wall.CallStatic<bool>("isSDKInit"));
  ASSERT_TRUE(wall.CallStatic("init", "key-1").Ok());
  Settle(1.1);
  EXPECT_TRUE(*wall.CallStatic<bool>("isSDKInit"));
  ASSERT_TRUE(wall.CallStatic("loadPlacement", "key-1", "interactive", 300, 200).Ok());
  Settle(1.1);
  EXPECT_TRUE(*wall.CallStatic<bool>("isPlacementReady", "key-1"));
  EXPECT_FALSE(*wall.CallStatic<bool>("isPlacementReady", "key-2"));
  ASSERT_TRUE(wall.CallStatic("showInteractiveEntrance", "key-1", 0.25f, 0.5f).Ok());
  ASSERT_TRUE(wall.CallStatic("openInteractiveAds", "key-1", 2, 1).Ok());
  Settle(0);
  Settle(4);
  EXPECT_EQ(messages, (std::vector<std::string>{"onInitSuccess()", "placementLoadSuccess(key-1)",
                                                "interactiveAdsDisplayed(key-1)", "interactiveAdsHidden(key-1:3)"}));
  ASSERT_EQ(device->offerWall().entrances().size(), 1u);
  EXPECT_FLOAT_EQ(device->offerWall().entrances()[0].left, 0.5f);
  // Numbers go boxed as 32-bit values: a double position is no method of the library.
  EXPECT_FALSE(wall.CallStatic("showInteractiveEntrance", "key-1", 0.25, 0.5).Ok());
}

TEST_F(OfferWallTest, AFailedStart) {
  DeviceProfile profile;
  profile.offerWall.init = SdkStart::Failure;
  JavaObject wall = StartWall(profile);
  EXPECT_TRUE(wall.CallStatic("init", "key-1").Ok());
  Settle(2);
  EXPECT_EQ(messages, std::vector<std::string>{"onInitFailed()"});
  EXPECT_FALSE(*wall.CallStatic<bool>("isSDKInit"));
}

}  // namespace
}  // namespace host::test
