#pragma once
// A data folder of its own for runs of the real app, under the temporary folder, removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"

namespace brimful {

class AppDataTest : public ::testing::Test {
 protected:
  explicit AppDataTest(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("brimful-e2e-" + name + "-" + std::to_string(getpid()))) {}

  void SetUp() override {
    std::filesystem::create_directories(dir);
    // Earlier runs in this process left their stores open and their values cached: start empty.
    AppStores::Use(engine::Stores::Open(dir / "data"));
    CommonPrefsMgr::Instance().CleanRecord();
    AppStores::Use(nullptr);
  }
  void TearDown() override {
    AppStores::Use(nullptr);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
};

}  // namespace brimful
