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
  /// Lets resource paths under folder `from` find their files under folder `to` as well, so a
  /// path that callers use as written can name art kept elsewhere.
  static void MapFolder(std::string from, std::string to);
  /// The first existing file for a resource path, tried as given and with each extension, then
  /// under the folder its own folder is mapped to.
  static std::optional<std::string> Resolve(std::string_view path, const std::vector<std::string>& extensions = {});
  /// Reads a whole file; nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadFile(const std::string& file);
};

}  // namespace engine
