// The listener proxies: a call of the library on one of its threads reaches the callback on the
// main thread, at the next frame, with the call's arguments.
#include "sdk/billing/billing_listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/core/main_looper.h"
#include "tests/host/host_fixture.h"

namespace sdk_testing {
namespace {

using host::jni::JavaObject;
using host::jni::ObjectPtr;
using host::jni::Value;
using namespace KilnSDK::Billing;

// Calls the Java side of the listeners from short-lived threads and watches when the C++ callbacks
// run. The call itself only queues the work, and RunFrame on the test's thread then runs it, so
// what heard holds depends on whether a frame has passed since.
class BillingListenersTest : public host::test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    MainLooper::Instance();
    Start();
  }
  // Calls the Java method on a thread of its own, as the library would.
  static bool CallFromLibraryThread(const JavaObject& listener, const std::string& method, std::vector<Value> args) {
    bool called = false;
    // The join makes the thread's write to called visible before it is returned. Ok() tells that
    // the Java call succeeded, not that a callback ran.
    std::thread([&] { called = listener.InvokeWith(method, args).Ok(); }).join();
    return called;
  }
  std::vector<std::string> heard;
};

TEST_F(BillingListenersTest, LibraryCallsArePostedToTheMainThreadWithTheirArguments) {
  // An instance without methods is enough, since the callback only compares its pointer to see
  // that the same object came through.
  const JavaObject result = JavaObject(std::make_shared<host::jni::Instance>(
      std::make_shared<host::jni::ClassDef>("test.Result", std::vector<std::string>{}, false)));
  bool onMain = false;
  ConsumeResponseListener consume([&](const JavaObject& answer, const std::string& token) {
    onMain = MainLooper::IsMainThread();
    heard.push_back(token + (answer.ptr() == result.ptr() ? " with its result" : " without its result"));
  });
  BillingClientStateListener state([&] { heard.push_back("disconnected"); },
                                   [&](const JavaObject&) { heard.push_back("setup"); });

  EXPECT_TRUE(CallFromLibraryThread(consume.java(), "onConsumeResponse", {result.ptr(), std::string("t-1")}));
  EXPECT_TRUE(CallFromLibraryThread(state.java(), "onBillingServiceDisconnected", {}));
  EXPECT_TRUE(CallFromLibraryThread(state.java(), "onBillingSetupFinished", {result.ptr()}));
  // All three calls have returned, yet no callback has run: they wait for the frame.
  EXPECT_TRUE(heard.empty());
  engine.RunFrame();
  // Each thread was joined before the next one started, so the posts have one fixed order.
  EXPECT_EQ(heard, (std::vector<std::string>{"t-1 with its result", "disconnected", "setup"}));
  EXPECT_TRUE(onMain);
}

TEST_F(BillingListenersTest, AListenerWithoutCallbackIgnoresTheCall) {
  AcknowledgePurchaseResponseListener acknowledge({});
  BillingClientStateListener state({}, {});
  EXPECT_FALSE(acknowledge.java().IsNull());
  // The result is a null object here, and the call must still succeed.
  EXPECT_TRUE(CallFromLibraryThread(acknowledge.java(), "onAcknowledgePurchaseResponse", {ObjectPtr()}));
  EXPECT_TRUE(CallFromLibraryThread(state.java(), "onBillingServiceDisconnected", {}));
  engine.RunFrame();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sdk_testing
