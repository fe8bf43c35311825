// The launch: first run, the same device again, and a changed device, and what each stores or wipes.
#include "framework/core/init_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/core/scene_manager.h"
#include "framework/core/app_face.h"
#include "framework/core/main_looper.h"
#include "tests/framework/core/platform_fixture.h"

namespace {

// Times are in milliseconds. The zone offset of 480 minutes is 8 hours, or 28,800,000 ms, so the
// local time the launch should store is 1,750,028,800,000, clearly apart from both the UTC value
// and the earlier run.
constexpr std::int64_t kNowUtc = 1'750'000'000'000;
constexpr int kZoneMinutes = 480;
constexpr std::int64_t kEarlierRun = 1'700'000'000'000;

// Keeps the analytics records the launch hands the framework face.
class RecordingFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)>, const std::string&, const std::string&) override {}
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
              const std::string& remark, const std::string& statisticsObject) override {
    records.push_back({operationCode, entrance, tab, remark, statisticsObject});
  }
  std::string GetLanguageMessage(const std::string&) override { return ""; }
  std::string GetLanguage() override { return "English"; }
  // One inner list per Upload call, its five texts in parameter order.
  std::vector<std::vector<std::string>> records;
};

class InitMgrTest : public framework_testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The clock is fixed before the platform starts, so the stored first-run time can be compared
    // exactly instead of within a tolerance.
    engine::WallClock::SetUtcSource([] { return kNowUtc; });
    engine::WallClock::SetZoneOffset(kZoneMinutes);
    host::DeviceProfile profile;
    profile.device.androidId = "device-A";
    profile.device.versionCode = 7;
    Start(profile);
  }
  void TearDown() override {
    // The face and the clock overrides are process-wide, so they are taken back here; otherwise
    // later tests would report to this test's face and see its frozen time.
    Common::AppFace::Self().AssembleAppFace(nullptr);
    engine::WallClock::SetUtcSource({});
    engine::WallClock::SetZoneOffset(std::nullopt);
    PlatformTest::TearDown();
  }

  // What an earlier run on `deviceId` left behind, beside values of the game and of other code.
  void EarlierRunOn(const std::string& deviceId) {
    // Written through the shared instance, so the values sit in its cache as well as in the store,
    // just as the launch will find them. The plain entry and the queue file bypass it, to show how
    // far a wipe reaches.
    CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
    prefs.SetDeviceUniqueIdentifier(deviceId);
    prefs.SetVersionCodeForFirstInstall(3);
    prefs.SetFirstRunLocalTimestamp(kEarlierRun);
    prefs.SetInt("CurLevel", 9);
    AppStores::Preferences().SetInt("plain_entry", 5);
    AppStores::Files().SaveJson("uploader_queue", engine::Json::array({"record"}));
  }

  void Launch() {
    engine::GameObject::Create("InitMgr")->AddComponent<InitMgr>();
    // Creating the component does only part of the work; the frames let the launch run on until
    // the Splash scene is active.
    engine.RunFrames(2);
  }

  static std::int64_t LocalNow() { return kNowUtc + kZoneMinutes * 60'000LL; }
};

TEST_F(InitMgrTest, CreationSetsTheFrameRateSilencesTheLogAndMakesTheQueue) {
  // Starts from a different rate, so that 60 can only come from the component. No frame is run
  // here: all these effects must happen on creation.
  engine::Application::SetTargetFrameRate(30);
  engine::GameObject::Create("InitMgr")->AddComponent<InitMgr>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Log::Enabled());
  EXPECT_NE(engine::GameObject::Find(MainLooper::TAG), nullptr);
  EXPECT_TRUE(MainLooper::IsMainThread());
}

TEST_F(InitMgrTest, FirstRunStoresTheDeviceTheVersionCodeAndTheTimeThenLoadsSplash) {
  Launch();
  CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
  EXPECT_EQ(prefs.DeviceUniqueIdentifier(), "device-A");
  EXPECT_EQ(prefs.VersionCodeForFirstInstall(), 7);
  EXPECT_EQ(prefs.FirstRunLocalTimestamp(), LocalNow());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
}

TEST_F(InitMgrTest, TheSameDeviceKeepsEverything) {
  EarlierRunOn("device-A");
  auto face = std::make_shared<RecordingFace>();
  Common::AppFace::Self().AssembleAppFace(face);
  Launch();
  CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
  EXPECT_EQ(prefs.DeviceUniqueIdentifier(), "device-A");
  // The install version stays 3 although the device now reports 7, because it describes the first
  // install and not the current one.
  EXPECT_EQ(prefs.VersionCodeForFirstInstall(), 3);
  EXPECT_EQ(prefs.FirstRunLocalTimestamp(), kEarlierRun);
  EXPECT_EQ(prefs.GetInt("CurLevel", 0), 9);
  EXPECT_TRUE(AppStores::Preferences().HasKey("plain_entry"));
  EXPECT_TRUE(face->records.empty());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
}

// The stored device id differs from the current one, so the launch clears the preferences and then
// stores id, version and time as on a first run. The one upload carries the old first-run time,
// which therefore has to be read before the wipe destroys it.
TEST_F(InitMgrTest, AChangedDeviceWipesThePreferencesAndRecordsAFreshInstall) {
  EarlierRunOn("device-OLD");
  auto face = std::make_shared<RecordingFace>();
  Common::AppFace::Self().AssembleAppFace(face);
  Launch();
  CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
  EXPECT_EQ(prefs.DeviceUniqueIdentifier(), "device-A");
  EXPECT_EQ(prefs.VersionCodeForFirstInstall(), 7);
  EXPECT_EQ(prefs.FirstRunLocalTimestamp(), LocalNow());
  EXPECT_EQ(prefs.GetInt("CurLevel", 0), 0);  // gone from the cache too
  EXPECT_FALSE(AppStores::Preferences().HasKey("plain_entry"));
  // The wipe covers the preference store, with entries of other code, but not the files, so
  // records queued by the uploader are still there afterwards.
  EXPECT_TRUE(AppStores::Files().Exists("uploader_queue"));  // the file-backed store is not wiped
  ASSERT_EQ(face->records.size(), 1u);
  EXPECT_EQ(face->records[0],
            (std::vector<std::string>{"all_local_record_clean", engine::FormatDateTime(kEarlierRun), "", "", ""}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
}

}  // namespace
