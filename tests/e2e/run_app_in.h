#pragma once
// Runs the real app with a folder as its working folder (where a script's screenshots land), as one
// fresh process would: the phone is forgotten before, the stores let go after.
#include <filesystem>

#include "app/src/app_runner.h"
#include "app/src/options.h"
#include "framework/core/app_stores.h"
#include "framework/core/kiln2_platform.h"

namespace brimful {

inline int RunAppIn(const std::filesystem::path& dir, const AppOptions& options) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Kiln2Platform::Forget();
  const int code = RunApp(options);
  std::filesystem::current_path(before);
  AppStores::Use(nullptr);
  return code;
}

}  // namespace brimful
