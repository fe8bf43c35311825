#include "framework/core/res_mgr.h"

#include "engine/core/asset_paths.h"

ResMgr& ResMgr::Instance() {
  static ResMgr instance;
  return instance;
}

std::optional<std::string> ResMgr::LoadData(const std::string& path) {
  std::optional<std::string> file = engine::AssetPaths::Resolve(path, {".json", ".txt", ".bytes"});
  if (!file) return std::nullopt;
  return engine::AssetPaths::ReadFile(*file);
}
