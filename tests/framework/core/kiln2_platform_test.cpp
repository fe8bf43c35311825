// The platform bridge against the simulated phone: answers, what is remembered, and the defaults when
// the runtime fails the call.
#include "framework/core/kiln2_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/base/wall_clock.h"
#include "host/android/device_records.h"
#include "tests/framework/core/platform_fixture.h"

namespace {

using framework_testing::PlatformTest;
using host::DeviceProfile;

// Start replaces the phone but leaves the bridge's remembered answers alone; the base fixture
// calls Forget only before and after a test. A test can therefore swap phones to see what is
// remembered, and a loop that wants a fresh answer each round must call Forget itself.
class Kiln2PlatformTest : public PlatformTest {
 protected:
  // Counts matching lines instead of testing for one, so a test can tell a failure logged once
  // from one logged twice. The match is by substring, so a bare prefix counts every message that
  // carries it.
  int ErrorsContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(log.errors.begin(), log.errors.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
};

// The SIM country (GB) differs from the locale country (FR), so a query that read the wrong one
// would show. The Large screen makes this phone a pad.
DeviceProfile Phone() {
  DeviceProfile profile;
  profile.device.androidId = "a1b2c3d4e5f60718";
  profile.device.versionCode = 42;
  profile.device.simCountry = "GB";
  profile.device.language = "fr";
  profile.device.country = "FR";
  profile.device.manufacturer = "Xiaomi";
  profile.device.osRelease = "12";
  profile.device.advertisingId = "ad-id-1";
  profile.device.screenSize = host::ScreenSize::Large;
  return profile;
}

// Each query is asked once with the phone running and once after it is destroyed. Equal answers in
// both halves show that the second ones came from memory.
TEST_F(Kiln2PlatformTest, AnswersComeFromThePhoneAndAreRememberedForTheRun) {
  Start(Phone());
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "a1b2c3d4e5f60718");
  EXPECT_EQ(Kiln2Platform::GetVersionCode(), 42);
  EXPECT_TRUE(Kiln2Platform::HasSimCard());
  // The profile holds "GB", so the SIM country is turned to lower case, while the locale country
  // in the next check keeps its capitals.
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "gb");
  EXPECT_EQ(Kiln2Platform::GetCountryCode(), "FR");
  EXPECT_EQ(Kiln2Platform::GetSystemLanguage(), "fr");
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(false), "ad-id-1");
  EXPECT_EQ(Kiln2Platform::GetPhoneROMInfo(), "Xiaomi");
  EXPECT_TRUE(Kiln2Platform::IsPad());
  // The low four bits of 35 are the size: 35 & 15 = 3, which reaches the large value 3, hence a
  // pad. The check reads the last captured line, so it must directly follow IsPad; a query that
  // logs in between would break it.
  EXPECT_TRUE(log.others.back().find("Kiln2Platform: screenLayout=35, mask=15, large=3, isPad=True") !=
              std::string::npos)
      << log.others.back();
  EXPECT_EQ(Kiln2Platform::GetSystemVersionName(), "12");
  EXPECT_TRUE(log.errors.empty());

  // With the phone gone every remembered answer still comes back, without asking.
  device.reset();
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "a1b2c3d4e5f60718");
  EXPECT_EQ(Kiln2Platform::GetVersionCode(), 42);
  EXPECT_TRUE(Kiln2Platform::HasSimCard());
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "gb");
  EXPECT_EQ(Kiln2Platform::GetCountryCode(), "FR");
  EXPECT_EQ(Kiln2Platform::GetSystemLanguage(), "fr");
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(false), "ad-id-1");
  EXPECT_EQ(Kiln2Platform::GetPhoneROMInfo(), "Xiaomi");
  EXPECT_TRUE(Kiln2Platform::IsPad());
  EXPECT_EQ(Kiln2Platform::GetSystemVersionName(), "12");
  // An empty error list shows that nothing went back to the bridge, because a call such as
  // GetVersionCode logs an error when there is no phone.
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(Kiln2PlatformTest, FailedCallsAnswerDefaultsAndAreAskedAgainExceptTheOnceOnlyTests) {
  // No phone: every bridge call fails.
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "");
  EXPECT_EQ(Kiln2Platform::GetVersionCode(), 0);
  // The second call fails afresh: a 0 from a failure is not kept, so two calls leave two error
  // lines.
  EXPECT_EQ(Kiln2Platform::GetVersionCode(), 0);
  EXPECT_EQ(ErrorsContaining("Kiln2Platform: GetVersionCode failed"), 2);  // once per call
  // Unlike the text and number queries, this false is kept even though it came from a failed call.
  // IsPad below behaves the same way, and the end of the test relies on it.
  EXPECT_FALSE(Kiln2Platform::HasSimCard());
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "");
  EXPECT_EQ(Kiln2Platform::GetCountryCode(), "");
  EXPECT_EQ(Kiln2Platform::GetSystemLanguage(), "");
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(false), "");
  EXPECT_TRUE(log.HasError("Kiln2Platform: GooglePlay Services Not Available"));
  EXPECT_FALSE(Kiln2Platform::IsPad());
  EXPECT_EQ(Kiln2Platform::GetSystemVersionName(), "");
  EXPECT_TRUE(Kiln2Platform::KilnActivity().IsNull());
  // The first-install code is compared with 0.
  CommonPrefsMgr::Instance().SetVersionCodeForFirstInstall(3);
  EXPECT_FALSE(Kiln2Platform::IsUpgradeUser());

  // Once the phone answers, the failed queries are asked again; the two tests stay false.
  Start(Phone());
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "a1b2c3d4e5f60718");
  EXPECT_EQ(Kiln2Platform::GetVersionCode(), 42);
  // The version code is now 42, above the stored 3. In the failed case it was 0, and 0 against 3
  // did not count as an upgrade, so merely being different is not enough.
  EXPECT_TRUE(Kiln2Platform::IsUpgradeUser());
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "gb");
  EXPECT_EQ(Kiln2Platform::GetCountryCode(), "FR");
  EXPECT_EQ(Kiln2Platform::GetSystemLanguage(), "fr");
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(false), "ad-id-1");
  EXPECT_EQ(Kiln2Platform::GetPhoneROMInfo(), "Xiaomi");
  EXPECT_EQ(Kiln2Platform::GetSystemVersionName(), "12");
  // The same profile answers true in the first test. Here the false from the failed call still
  // stands, and only Forget would clear it.
  EXPECT_FALSE(Kiln2Platform::HasSimCard());
  EXPECT_FALSE(Kiln2Platform::IsPad());
}

// Only a text with something in it is remembered. The phone is replaced without Forget, so the
// later answers can only appear if the empty ones were not kept.
TEST_F(Kiln2PlatformTest, AnEmptyAnswerIsAskedAgain) {
  DeviceProfile blank = Phone();
  blank.device.androidId = "";
  blank.device.simCountry = "";
  Start(blank);
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "");
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "");
  Start(Phone());
  EXPECT_EQ(Kiln2Platform::GetDeviceId(), "a1b2c3d4e5f60718");
  EXPECT_EQ(Kiln2Platform::GetSimCountryIso(), "gb");
}

// Three phones follow each other without Forget, so each answer depends on what the one before
// left behind.
TEST_F(Kiln2PlatformTest, AForcedAdvertisingIdAsksAgainAndKeepsTheOldOneWhenThatFails) {
  Start(Phone());
  ASSERT_EQ(Kiln2Platform::GetAdvertisingId(false), "ad-id-1");

  DeviceProfile renewed = Phone();
  renewed.device.advertisingId = "ad-id-2";
  Start(renewed);
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(false), "ad-id-1");  // remembered, not asked
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(true), "ad-id-2");

  DeviceProfile noPlayServices = Phone();
  noPlayServices.device.playServices = false;
  Start(noPlayServices);
  // A forced query that fails gives back the last good id, not an empty text, and the failure is
  // still logged.
  EXPECT_EQ(Kiln2Platform::GetAdvertisingId(true), "ad-id-2");
  EXPECT_TRUE(log.HasError("Kiln2Platform: GooglePlay Services Not Available"));
}

TEST_F(Kiln2PlatformTest, SimStatesAbsentAndUnknownMeanNoSim) {
  for (auto [state, present] : {std::pair{host::SimState::Absent, false}, {host::SimState::Unknown, false},
                                {host::SimState::PinRequired, true}, {host::SimState::Ready, true}}) {
    SCOPED_TRACE(static_cast<int>(state));
    // HasSimCard keeps false as well as true, so without this the first round's false would answer
    // for PinRequired and Ready too.
    Kiln2Platform::Forget();
    DeviceProfile profile;
    profile.device.simState = state;
    Start(profile);
    EXPECT_EQ(Kiln2Platform::HasSimCard(), present);
  }
}

TEST_F(Kiln2PlatformTest, LargeAndExtraLargeScreensArePads) {
  for (auto [size, pad] : {std::pair{host::ScreenSize::Small, false}, {host::ScreenSize::Normal, false},
                           {host::ScreenSize::Large, true}, {host::ScreenSize::XLarge, true}}) {
    SCOPED_TRACE(static_cast<int>(size));
    // The Small round answers false and that would be kept, making the Large and XLarge rounds
    // fail.
    Kiln2Platform::Forget();
    DeviceProfile profile;
    profile.device.screenSize = size;
    Start(profile);
    EXPECT_EQ(Kiln2Platform::IsPad(), pad);
  }
}

// There is no Forget between rounds, so the type has to be read from the engine on every call and
// must not be remembered. No phone is started either.
TEST_F(Kiln2PlatformTest, NetworkTypeFollowsReachability) {
  for (auto [reachability, type] :
       {std::pair{engine::NetworkReachability::ViaLocalAreaNetwork, "WIFI"},
        {engine::NetworkReachability::ViaCarrierDataNetwork, "4G"}, {engine::NetworkReachability::NotReachable, "UNKNOWN"}}) {
    engine::Application::SetInternetReachability(reachability);
    EXPECT_EQ(Kiln2Platform::GetNetworkType(), type);
  }
}

TEST_F(Kiln2PlatformTest, TimeZoneTextCountsWholeHoursOfTheStandardOffset) {
  // Part hours are cut toward zero: 330 minutes is 5.5 hours and gives +5, and -210 is -3.5 and
  // gives -3, not -4. Zero takes the plus sign.
  for (auto [minutes, text] : {std::pair{480, "GMT+8"}, {0, "GMT+0"}, {-300, "GMT-5"}, {330, "GMT+5"}, {-210, "GMT-3"}}) {
    engine::WallClock::SetZoneOffset(minutes);
    EXPECT_EQ(Kiln2Platform::GetTimeZoneDisplay(), text) << minutes;
  }
  // The offset is static state shared by the whole process, so it is put back for the tests that
  // follow.
  engine::WallClock::SetZoneOffset(std::nullopt);
}

// The result is the number of full 24-hour spans since the first run, plus one: 23 hours gives 0 +
// 1, 36 hours gives 1 + 1 and 30 days gives 31. A first run 5 hours in the future still gives 1.
TEST_F(Kiln2PlatformTest, InstallDaysCountTheFirstDayAsOne) {
  // The LL suffix keeps the products in 64 bits; 30 days is 2,592,000,000 ms, more than a 32-bit
  // int holds.
  constexpr std::int64_t kHour = 60LL * 60 * 1000;
  constexpr std::int64_t kNow = 1'750'000'000'000;
  // A fixed clock makes the span exact, so the 24-hour case sits precisely on the boundary.
  engine::WallClock::SetUtcSource([] { return kNow; });
  engine::WallClock::SetZoneOffset(120);
  // The first-run stamp is in local time, two hours ahead of UTC here. Subtracting from UTC
  // instead would turn the 23-hour case into 25 hours and give 2.
  const std::int64_t localNow = engine::WallClock::NowLocal();
  for (auto [before, days] : {std::pair{std::int64_t{0}, 1}, {23 * kHour, 1}, {24 * kHour, 2}, {36 * kHour, 2},
                              {30 * 24 * kHour, 31}, {-5 * kHour, 1}}) {
    CommonPrefsMgr::Instance().SetFirstRunLocalTimestamp(localNow - before);
    EXPECT_EQ(Kiln2Platform::GetRealInstallDays(), days) << before / kHour << " hours";
  }
  engine::WallClock::SetUtcSource({});
  engine::WallClock::SetZoneOffset(std::nullopt);
}

TEST_F(Kiln2PlatformTest, ActionsReachThePhone) {
  host::Host& phone = Start(Phone());
  Kiln2Platform::OpenUrlOnWebView("https://offers.example/scene?sk=1");
  Kiln2Platform::CreateNativeCrash();
  Kiln2Platform::Toast("Saved!");
  std::atomic<int> onUiThread{0};
  // A run on the UI thread adds 1 and a run elsewhere adds 100, so the sum of 2 below proves both
  // that each callback ran once and where. The counter is atomic because another thread changes
  // it.
  Kiln2Platform::RunOnUiThread([&] { onUiThread += phone.IsOn(host::HostThread::AndroidUi) ? 1 : 100; });
  Kiln2Platform::PostToAndroidMainThread([&] { onUiThread += phone.IsOn(host::HostThread::AndroidUi) ? 1 : 100; });
  // The actions finish on the phone's own threads, so its records may be read only after this
  // wait.
  Settle();

  EXPECT_EQ(phone.records().webPages(), std::vector<std::string>{"https://offers.example/scene?sk=1"});
  EXPECT_EQ(phone.records().crashRequests(), 1);
  const auto toasts = phone.records().toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "Saved!");
  EXPECT_EQ(toasts[0].duration, 0);  // LENGTH_SHORT
  EXPECT_EQ(onUiThread, 2);
  EXPECT_EQ(ErrorsContaining("Kiln2Platform"), 0);

  Kiln2Platform::OpenComment();
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "market://details?id=com.brimful.watersort");
}

TEST_F(Kiln2PlatformTest, ActionsWithoutAPhoneAreLoggedAndDoNothing) {
  bool ran = false;
  Kiln2Platform::OpenUrlOnWebView("https://offers.example/");
  Kiln2Platform::Toast("lost");
  Kiln2Platform::RunOnUiThread([&] { ran = true; });
  Kiln2Platform::PostToAndroidMainThread([&] { ran = true; });
  Kiln2Platform::CreateNativeCrash();
  // Gives a callback wrongly queued for the main thread its chance to run before the flag is
  // checked.
  engine.RunFrame();
  EXPECT_FALSE(ran);
  for (const char* action : {"OpenUrlOnWebView", "Toast", "RunOnUiThread", "PostToAndroidMainThread", "CreateNativeCrash"}) {
    EXPECT_EQ(ErrorsContaining(std::string("Kiln2Platform: ") + action + " failed"), 1) << action;
  }
}

// No phone is started, so the empty error list at the end shows that none of these queries tried a
// bridge call that logs its failure.
TEST_F(Kiln2PlatformTest, OffTheBridgeQueriesNeedNoPhone) {
  EXPECT_EQ(Kiln2Platform::GetAppleId(), "");
  EXPECT_FALSE(Kiln2Platform::CheckFileExist("/no/such/marker.txt"));
  EXPECT_FALSE(Kiln2Platform::Hollin());
  engine::SystemInfo::Set("id", "Google Pixel 7", "Android OS 14 / API-34");
  EXPECT_EQ(Kiln2Platform::GetPhoneModel(), "Google Pixel 7");
  EXPECT_EQ(Kiln2Platform::GetOperatingSystem(), "Android OS 14 / API-34");
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
