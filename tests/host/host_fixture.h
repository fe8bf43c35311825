#pragma once
// A running engine on the virtual clock with a simulated phone on it, its data folder in a fresh
// temporary folder. Settle() moves time on and lets every host thread finish what it was given.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "host/device/device_profile.h"
#include "host/host.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/io/temp_folder.h"

namespace host::test {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder.Path().string());
    engine::Application::SetHeadless(true);
  }
  void TearDown() override { device.reset(); }

  Host& Start(DeviceProfile profile = {}) {
    auto started = Host::Start(std::move(profile));
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    device = std::move(*started);
    return *device;
  }
  /// Runs `seconds` of frames, lets the host threads finish, and runs one more frame so work they
  /// handed to the main thread arrives.
  void Settle(double seconds = 0) {
    engine.RunSeconds(seconds);
    device->WaitForThreads();
    engine.RunFrame();
    device->WaitForThreads();
  }

  engine::test::TempFolder folder;
  engine::test::LogCapture log;
  engine::Engine engine;
  std::unique_ptr<Host> device;
};

/// Remembers on which host thread something happened.
struct ThreadProbe {
  std::atomic<int> calls{0};
  std::atomic<bool> onExpected{true};
  void Hit(HostThread expected) {
    ++calls;
    if (!Host::Current()->IsOn(expected)) onExpected = false;
  }
};

}  // namespace host::test
