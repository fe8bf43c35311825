// The real app's first scene: the launch records the phone it runs on, and a different phone on the
// same data folder starts from wiped preferences.
#include <gtest/gtest.h>

#include <brimful/prefs_cipher.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/src/app_runner.h"
#include "app/src/options.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "tests/e2e/app_data_fixture.h"

namespace brimful {
namespace {

class LaunchRun : public AppDataTest {
 protected:
  LaunchRun() : AppDataTest("launch") {}

  // Ten headless frames on a phone with this id, then the stores are closed so the file is whole.
  int RunOn(const std::string& androidId, int versionCode) {
    const std::filesystem::path profile = dir / (androidId + ".json");
    std::ofstream(profile) << R"({"device": {"androidId": ")" << androidId << R"(", "versionCode": )" << versionCode
                           << "}}";
    AppOptions o;
    o.headless = true;
    o.frames = 10;
    o.dataDir = (dir / "data").string();
    o.deviceFile = profile.string();
    Kiln2Platform::Forget();  // one phone per run, as in a real process
    const int code = RunApp(o);
    AppStores::Use(nullptr);
    return code;
  }

  // The stored values as a later run reads them from the file.
  std::unique_ptr<CommonPrefsMgr> Stored() {
    stores = engine::Stores::Open(dir / "data");
    return std::make_unique<CommonPrefsMgr>([this]() -> engine::PreferenceStore& { return stores->Preferences(); },
                                            kPrefsKey, kPrefsIv);
  }

  std::unique_ptr<engine::Stores> stores;
};

TEST_F(LaunchRun, TheFirstRunRecordsThePhoneAndAnotherPhoneStartsAfresh) {
  ASSERT_EQ(RunOn("e2e-phone-1", 9), 0);
  {
    std::unique_ptr<CommonPrefsMgr> prefs = Stored();
    EXPECT_EQ(prefs->DeviceUniqueIdentifier(), "e2e-phone-1");
    EXPECT_EQ(prefs->VersionCodeForFirstInstall(), 9);
    EXPECT_GT(prefs->FirstRunLocalTimestamp(), 0);
    prefs->SetInt("CurLevel", 12);
    stores.reset();
  }

  ASSERT_EQ(RunOn("e2e-phone-1", 10), 0);
  {
    std::unique_ptr<CommonPrefsMgr> prefs = Stored();
    EXPECT_EQ(prefs->VersionCodeForFirstInstall(), 9);
    EXPECT_EQ(prefs->GetInt("CurLevel", 0), 12);
    stores.reset();
  }

  ASSERT_EQ(RunOn("e2e-phone-2", 11), 0);
  std::unique_ptr<CommonPrefsMgr> prefs = Stored();
  EXPECT_EQ(prefs->DeviceUniqueIdentifier(), "e2e-phone-2");
  EXPECT_EQ(prefs->VersionCodeForFirstInstall(), 11);
  EXPECT_EQ(prefs->GetInt("CurLevel", 0), 0);
}

}  // namespace
}  // namespace brimful
