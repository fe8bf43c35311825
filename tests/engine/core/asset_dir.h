#pragma once
// A temporary asset root holding files a test writes, searched instead of the real assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/asset_paths.h"

namespace engine::testing {

class TempAssets {
 public:
  TempAssets() : saved_(AssetPaths::Roots()) {
    // The process id keeps test programs that run side by side apart.
    root_ = std::filesystem::temp_directory_path() /
            ("brimful-assets-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(root_);
    AssetPaths::SetRoots({root_.string()});
  }
  ~TempAssets() {
    AssetPaths::SetRoots(saved_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

 private:
  std::vector<std::string> saved_;
  std::filesystem::path root_;
};

}  // namespace engine::testing
