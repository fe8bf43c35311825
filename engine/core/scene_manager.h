#pragma once
// Scenes are templates in assets/Scenes/<Name>.json. Loads take effect after the current frame: the
// objects of the old scene are destroyed (kept ones stay) and the new scene's objects are built.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

class Template;

/// Progress of an asynchronous scene load; the scene activates once allowSceneActivation is true.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  /// 0 until the scene is read, 0.9 while activation is held back, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  /// Loads a scene after the current frame; an unknown scene is logged and ignored.
  static void LoadScene(std::string name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
  static const std::string& activeSceneName();
  static bool Exists(std::string_view name);

  /// Builds a scene at once (start-up); fails with a message naming the scene.
  static Status LoadNow(const std::string& name);
  /// Called by the frame loop after destruction: advances async loads and applies a pending switch.
  static void ApplyPending();
  /// Forgets any pending load (engine shutdown).
  static void Reset();
};

}  // namespace engine
