#pragma once
// Resource loading by path from the resource folder.
#include <optional>
#include <string>

class ResMgr {
 public:
  static ResMgr& Instance();

  /// The text asset at a path, or none.
  std::optional<std::string> LoadData(const std::string& path);
};
