#pragma once
// The app's stores, the preference store and the file-backed store, shared by every module: one
// SQLite file in the app's data folder, opened on first use and committed once a frame at its end,
// so a frame's writes reach the file together. Main thread only.
#include <memory>
#include <string>

namespace engine {
class FileStore;
class PreferenceStore;
class Stores;
}  // namespace engine

class AppStores {
 public:
  /// The stores, opened in the app's data folder on the first call.
  static engine::Stores& Get();
  static engine::PreferenceStore& Preferences();
  static engine::FileStore& Files();
  /// Why this run's changes are not being kept; empty while they are. Standard error hears of it
  /// once, at the end of the frame it is first seen in.
  static const std::string& NotKeptReason();
  /// Uses these stores from now on (tests, another data folder); the previous ones are committed and closed.
  static void Use(std::unique_ptr<engine::Stores> stores);
};
