#pragma once
// Where resources live: the source assets folder and the build's generated folder, searched in that
// order. BRIMFUL_ASSETS and BRIMFUL_GENERATED override the built-in locations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetPaths {
 public:
  static const std::vector<std::string>& Roots();
  static void SetRoots(std::vector<std::string> roots);
  /// The first existing file for a resource path, tried as given and with each extension.
  static std::optional<std::string> Resolve(std::string_view path, const std::vector<std::string>& extensions = {});
  /// Reads a whole file; nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadFile(const std::string& file);
};

}  // namespace engine
