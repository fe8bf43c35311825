#pragma once
// An engine on the virtual clock with fresh stores in a temporary data folder, and a simulated phone
// to start when a test wants one. The bridge's remembered answers are dropped around each test,
// since each test brings its own phone (or none).
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "host/device/device_profile.h"
#include "host/host.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

namespace framework_testing {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder.Path().string());
    engine::Application::SetHeadless(true);
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    Kiln2Platform::Forget();
  }
  void TearDown() override {
    device.reset();
    Kiln2Platform::Forget();
    CommonPrefsMgr::Instance().CleanRecord();
    AppStores::Use(nullptr);
    engine::Log::SetEnabled(true);
  }

  /// Starts a phone; one running before is ended first.
  host::Host& Start(host::DeviceProfile profile = {}) {
    device.reset();
    auto started = host::Host::Start(std::move(profile));
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    device = std::move(*started);
    return *device;
  }
  /// Lets the phone's threads finish and one frame deliver what they handed the main thread.
  void Settle() {
    device->WaitForThreads();
    engine.RunFrame();
    device->WaitForThreads();
  }

  engine::test::TempFolder folder;
  LogCapture log;
  engine::Engine engine;
  std::unique_ptr<host::Host> device;
};

}  // namespace framework_testing
