// The launch's app-open advert: none on the first launch, the first module that loads while the
// launch scene is up on a later one, announced to the loading screen by its notice.
#include <gtest/gtest.h>

#include "engine/core/asset_paths.h"
#include "engine/core/scene_manager.h"
#include "framework/core/notice_center.h"
#include "host/advert/advert_presenter.h"
#include "host/sdk/admob_host.h"
#include "sdk/ads/ad_prefs.h"
#include "ads_fixture.h"
#include "tests/source_path.h"

namespace sdk_testing {
namespace {

using host::AdOutcome;
using KilnSDK::Ad::AdPrefs;

constexpr int kOpenAdsShow = 109;

NetLayer::AdModule OpenModule(int id, const std::string& adId) {
  NetLayer::AdModule module;
  module.module_id = id;
  module.ad_id = adId;
  module.ad_source = NetLayer::AdSource::admob;
  module.ad_type = NetLayer::AdType::open_ad;
  return module;
}

class AppOpenTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    NoticeCenter::Instance().Register(kOpenAdsShow, noticeAction);
  }
  void TearDown() override {
    NoticeCenter::Instance().Remove(kOpenAdsShow, noticeAction);
    AdsTest::TearDown();
  }
  /// Launch number `launch` (its count included) with a stored list of two app-open modules, in the
  /// named scene (none: the engine's first, unnamed scene).
  void Launch(int launch, const std::string& scene) {
    AdPrefs::Instance().SetOpenGameTimes(launch - 1);
    NetLayer::AdData data;
    data.c_module = {OpenModule(801, "open-a"), OpenModule(802, "open-b")};
    AdPrefs::Instance().SetAppOpenAdData(data);
    if (!scene.empty()) {
      // The game's own scenes hold objects of layers above this one; an empty scene of the same
      // name stands in for them.
      const std::vector<std::string> roots = engine::AssetPaths::Roots();
      std::vector<std::string> standIn = roots;
      standIn.insert(standIn.begin(), SourcePath("tests/sdk/ads/scenes"));
      engine::AssetPaths::SetRoots(standIn);
      engine::Status loaded = engine::SceneManager::LoadNow(scene);
      engine::AssetPaths::SetRoots(roots);
      ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    }
    Start(profile);
    StartUploader();
    mgr = std::make_unique<FlowAdMgr>();
    mgr->Init();
    mgr->LoadAndShowAdMobAppOpenAd(kOpenAdsShow, 1);
  }
  /// The app-open records the backend holds, as "se:pt:sr".
  std::vector<std::string> OpenRecords(size_t atLeast) {
    std::vector<std::string> seen;
    PumpUntil([&] {
      seen.clear();
      for (const engine::Json& r : Records()) {
        seen.push_back(r.value("se", "") + ":" + r.value("pt", "") + ":" + r.value("sr", ""));
      }
      return seen.size() >= atLeast;
    });
    return seen;
  }

  int notices = 0;
  bool noticeOnMain = true;
  void OnNotice(int, const std::any&) {
    ++notices;
    noticeOnMain = noticeOnMain && MainLooper::IsMainThread();
  }
  NoticeAction noticeAction{this, &AppOpenTest::OnNotice};
};

TEST_F(AppOpenTest, AFreshInstallHasNoLaunchesNoAdvertRemovalAndNoKeptLists) {
  const AdPrefs& prefs = AdPrefs::Instance();
  const struct {
    const char* value;
    bool fresh;
  } cases[] = {{"OpenGameTimes 0", prefs.OpenGameTimes() == 0},
               {"RemoveAd false", !prefs.RemoveAd()},
               {"HasLastAppOpenAdData false", !prefs.HasLastAppOpenAdData()},
               {"HasLastAppOpenAdModule false", !prefs.HasLastAppOpenAdModule()}};
  for (const auto& c : cases) EXPECT_TRUE(c.fresh) << c.value;
}

TEST_F(AppOpenTest, TheFirstLaunchGetsNoAdvertAndTheNoticeAtOnce) {
  Launch(1, "Splash");
  EXPECT_EQ(AdPrefs::Instance().OpenGameTimes(), 1);
  EXPECT_EQ(notices, 1) << "sent inside the call";
  Settle(3);
  EXPECT_EQ(device->adMob().lastUnitId(), "") << "nothing was loaded";
  EXPECT_EQ(device->adverts().Top(), nullptr);
}

TEST_F(AppOpenTest, ALaterLaunchShowsTheFirstModuleThatLoadsWhileTheLaunchSceneIsUp) {
  profile.adMob.units["open-a"] = Behaviour(AdOutcome::Fail, 0.5);
  profile.adMob.units["open-b"] = Behaviour(AdOutcome::Fill, 0.5);
  Launch(2, "Splash");
  EXPECT_EQ(notices, 0);
  Settle(0.5);  // AdMob starts
  Settle(0.6);  // the first module fails
  Settle(0.6);  // the second loads and shows
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(noticeOnMain) << "the host's listener calls were handed to the main thread";
  Settle(0.1);
  ASSERT_NE(device->adverts().Top(), nullptr);
  EXPECT_EQ(device->adverts().Top()->kind(), host::AdvertKind::AppOpen);
  EXPECT_EQ(device->adMob().lastUnitId(), "open-b");
  EXPECT_EQ(OpenRecords(6), (std::vector<std::string>{"ad_requst:open-a:1", "ad_requst:open-b:1",
                                                      "ad_requst_re:open-a:-1", "re_duration:open-b:1",
                                                      "ad_requst_re:open-b:1", "f000:open-b:1"}));
}

TEST_F(AppOpenTest, AnAdvertThatLoadsAfterTheLaunchSceneIsNeitherShownNorAnnounced) {
  Launch(3, "");
  ASSERT_NE(engine::SceneManager::activeSceneName(), "Splash");
  Settle(0.5);
  Settle(1.0);
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(device->adverts().Top(), nullptr);
  EXPECT_EQ(OpenRecords(3), (std::vector<std::string>{"ad_requst:open-a:1", "re_duration:open-a:1",
                                                      "ad_requst_re:open-a:1"}));
}

TEST_F(AppOpenTest, RemovedAdvertsSendTheNoticeWhateverTheCount) {
  AdPrefs::Instance().SetRemoveAd(true);
  Launch(5, "Splash");
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace sdk_testing
