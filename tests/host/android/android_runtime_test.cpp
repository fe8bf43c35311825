// The phone's Java classes, called the way the platform bridge calls them, answering from the profile.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/game_object.h"
#include "host/android/device_records.h"
#include "host/android/toast_view.h"
#include "host/java/java_object.h"
#include "host/java/java_proxy.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

using jni::JavaClass;
using jni::JavaObject;

class AndroidRuntimeTest : public HostTest {
 protected:
  JavaObject Activity() {
    auto activity = jni::CurrentActivity();
    EXPECT_TRUE(activity.Ok()) << activity.ErrorText();
    return *activity;
  }
  JavaObject Configuration() {
    return *Activity().Call<JavaObject>("getResources")->Call<JavaObject>("getConfiguration");
  }
};

TEST_F(AndroidRuntimeTest, DeviceQueriesAnswerFromTheProfile) {
  DeviceProfile profile;
  profile.device.androidId = "a1b2c3d4e5f60718";
  profile.device.versionCode = 42;
  profile.device.simState = SimState::Ready;
  profile.device.simCountry = "GB";
  profile.device.language = "fr";
  profile.device.country = "FR";
  profile.device.manufacturer = "Xiaomi";
  profile.device.osRelease = "12";
  profile.device.advertisingId = "ad-id-1";
  Start(profile);
  JavaObject activity = Activity();

  JavaClass secure("android.provider.Settings$Secure");
  auto resolver = *activity.Call<JavaObject>("getContentResolver");
  EXPECT_EQ(*secure.CallStatic<std::string>("getString", resolver, *secure.GetStatic<std::string>("ANDROID_ID")),
            "a1b2c3d4e5f60718");

  auto packageName = *activity.Call<std::string>("getPackageName");
  auto info = *activity.Call<JavaObject>("getPackageManager")->Call<JavaObject>("getPackageInfo", packageName, 0);
  EXPECT_EQ(*info.Get<int>("versionCode"), 42);

  JavaClass context("android.content.Context");
  auto telephony = *activity.Call<JavaObject>("getSystemService", *context.GetStatic<std::string>("TELEPHONY_SERVICE"));
  JavaClass manager("android.telephony.TelephonyManager");
  EXPECT_EQ(*telephony.Call<int>("getSimState"), *manager.GetStatic<int>("SIM_STATE_READY"));
  EXPECT_NE(*telephony.Call<int>("getSimState"), *manager.GetStatic<int>("SIM_STATE_ABSENT"));
  EXPECT_EQ(*telephony.Call<std::string>("getSimCountryIso"), "GB");

  auto locale = *Configuration().Get<JavaObject>("locale");
  EXPECT_EQ(*locale.Call<std::string>("getCountry"), "FR");
  EXPECT_EQ(*locale.Call<std::string>("getLanguage"), "fr");

  EXPECT_EQ(*JavaClass("android.os.Build").GetStatic<std::string>("MANUFACTURER"), "Xiaomi");
  EXPECT_EQ(*JavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE"), "12");

  JavaClass ids("com.google.android.gms.ads.identifier.AdvertisingIdClient");
  auto adInfo = ids.CallStatic<JavaObject>("getAdvertisingIdInfo", activity);
  ASSERT_TRUE(adInfo.Ok()) << adInfo.ErrorText();
  EXPECT_EQ(*adInfo->Call<std::string>("getId"), "ad-id-1");
}

TEST_F(AndroidRuntimeTest, ScreenLayoutSizeClassesTellTabletsFromPhones) {
  for (auto [size, large] : {std::pair{ScreenSize::Small, false},
                             {ScreenSize::Normal, false},
                             {ScreenSize::Large, true},
                             {ScreenSize::XLarge, true}}) {
    DeviceProfile profile;
    profile.device.screenSize = size;
    Start(profile);
    JavaClass configuration("android.content.res.Configuration");
    const int layout = *Configuration().Get<int>("screenLayout");
    const int mask = *configuration.GetStatic<int>("SCREENLAYOUT_SIZE_MASK");
    EXPECT_EQ((layout & mask) >= *configuration.GetStatic<int>("SCREENLAYOUT_SIZE_LARGE"), large);
    device.reset();
  }
}

TEST_F(AndroidRuntimeTest, FailuresComeBackAsJavaExceptions) {
  DeviceProfile profile;
  profile.device.playServices = false;
  Start(profile);
  JavaObject activity = Activity();
  auto adInfo = JavaClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                    .CallStatic<JavaObject>("getAdvertisingIdInfo", activity);
  EXPECT_NE(adInfo.ErrorText().find("GooglePlayServicesNotAvailableException"), std::string::npos);
  auto info = activity.Call<JavaObject>("getPackageManager")->Call<JavaObject>("getPackageInfo", "com.other.app", 0);
  EXPECT_NE(info.ErrorText().find("NameNotFoundException"), std::string::npos);
  EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "camera")->IsNull());
  // The release is a nested class, reached with '$' only.
  EXPECT_FALSE(JavaClass("android.os.Build.VERSION").Ok());
}

TEST_F(AndroidRuntimeTest, ToastsAreMadeOnTheUiThreadAndShownByTheEngine) {
  Start();
  std::vector<std::string> shown;
  device->records().SetToastPresenter([&](const ToastRecord& t) {
    EXPECT_TRUE(device->IsOn(HostThread::Main));
    shown.push_back(t.text);
  });
  JavaObject activity = Activity();
  JavaClass toast("android.widget.Toast");
  // Off the UI thread there is no looper.
  auto context = *activity.Call<JavaObject>("getApplicationContext");
  EXPECT_NE(toast.CallStatic<JavaObject>("makeText", context, "early", 0).ErrorText().find("Looper.prepare"),
            std::string::npos);

  std::atomic<bool> made{false};
  auto runnable = jni::MakeRunnable([&] {
    auto text = jni::JavaObject::New("java.lang.String", "Saved!");
    auto shownToast = toast.CallStatic<JavaObject>("makeText", context, *text, *toast.GetStatic<int>("LENGTH_SHORT"));
    made = shownToast.Ok() && shownToast->Call("show").Ok();
  });
  ASSERT_TRUE(activity.Call("runOnUiThread", *runnable).Ok());
  Settle();
  EXPECT_TRUE(made);
  EXPECT_EQ(shown, std::vector<std::string>{"Saved!"});
  EXPECT_EQ(device->records().toasts().size(), 1u);
}

TEST_F(AndroidRuntimeTest, WithoutAPresenterTheEngineDrawsTheToastForItsTime) {
  Start();
  JavaObject activity = Activity();
  auto context = *activity.Call<JavaObject>("getApplicationContext");
  auto runnable = jni::MakeRunnable([context] {
    JavaClass toast("android.widget.Toast");
    EXPECT_TRUE(toast.CallStatic<JavaObject>("makeText", context, "Level saved", 0)->Call("show").Ok());
  });
  ASSERT_TRUE(activity.Call("runOnUiThread", *runnable).Ok());
  Settle();
  engine::GameObject* shown = engine::GameObject::Find("Toast");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->GetComponent<ToastView>(), nullptr);
  EXPECT_EQ(shown->GetComponent<ToastView>()->text(), "Level saved");
  engine.RunSeconds(2.1);
  EXPECT_EQ(engine::GameObject::Find("Toast"), nullptr);
}

TEST_F(AndroidRuntimeTest, MainLooperAndRunOnUiThreadRunOnTheAndroidUiThread) {
  Start();
  ThreadProbe posted, ran, nested;
  bool nestedRanAtOnce = false;
  auto looper = JavaClass("android.os.Looper").CallStatic<JavaObject>("getMainLooper");
  auto handler = JavaObject::New("android.os.Handler", *looper);
  ASSERT_TRUE(handler.Ok()) << handler.ErrorText();
  EXPECT_TRUE(*handler->Call<bool>("post", *jni::MakeRunnable([&] { posted.Hit(HostThread::AndroidUi); })));

  JavaObject activity = Activity();
  auto outer = jni::MakeRunnable([&] {
    ran.Hit(HostThread::AndroidUi);
    // From the UI thread itself the action runs inside the call.
    EXPECT_TRUE(activity.Call("runOnUiThread", *jni::MakeRunnable([&] { nested.Hit(HostThread::AndroidUi); })).Ok());
    nestedRanAtOnce = nested.calls == 1;
  });
  EXPECT_TRUE(activity.Call("runOnUiThread", *outer).Ok());
  Settle();
  EXPECT_EQ(posted.calls, 1);
  EXPECT_EQ(ran.calls, 1);
  EXPECT_TRUE(posted.onExpected && ran.onExpected && nested.onExpected);
  EXPECT_TRUE(nestedRanAtOnce);
}

TEST_F(AndroidRuntimeTest, VibrationsAreRecorded) {
  Start();
  JavaObject activity = Activity();
  auto vibrator = *activity.Call<JavaObject>("getSystemService", "vibrator");
  EXPECT_TRUE(vibrator.Call("vibrate", int64_t{100}).Ok());
  EXPECT_TRUE(vibrator.Call("vibrate", jni::LongArray{0, 50, 30, 50}, -1).Ok());
  EXPECT_TRUE(vibrator.Call("cancel").Ok());
  EXPECT_TRUE(*vibrator.Call<bool>("hasVibrator"));
  // vibrate(int) is no method of the vibrator: the duration is a long.
  EXPECT_FALSE(vibrator.Call("vibrate", 100).Ok());
  EXPECT_FALSE(vibrator.Call("vibrate", jni::LongArray{10}, 3).Ok());

  const auto v = device->records().vibrations();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].kind, VibrationRecord::Kind::OneShot);
  EXPECT_EQ(v[0].milliseconds, 100);
  EXPECT_EQ(v[1].pattern, (std::vector<int64_t>{0, 50, 30, 50}));
  EXPECT_EQ(v[2].kind, VibrationRecord::Kind::Cancel);
}

TEST_F(AndroidRuntimeTest, WebViewPagesAndCrashRequestsAreRecordedNotActedOn) {
  Start();
  JavaObject activity = Activity();
  EXPECT_TRUE(activity.Call("OpenUrlOnWebView", "https://offers.example/?id=1").Ok());
  EXPECT_TRUE(activity.Call("CreateNativeCrash").Ok());
  Settle();
  EXPECT_EQ(device->records().webPages(), std::vector<std::string>{"https://offers.example/?id=1"});
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://offers.example/?id=1");
  EXPECT_EQ(device->records().crashRequests(), 1);
}

TEST_F(AndroidRuntimeTest, ObjectsKeptPastTheirHostFailCleanly) {
  Start();
  JavaObject activity = Activity();
  device.reset();
  EXPECT_FALSE(activity.Call("runOnUiThread", JavaObject()).Ok());
  EXPECT_FALSE(jni::CurrentActivity().Ok());
}

}  // namespace
}  // namespace host::test
