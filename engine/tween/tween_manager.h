#pragma once
// Runs every tween once a frame, after Update and the routines, on game time or real time.
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

class Engine;
class Object;

namespace detail {

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  /// Stops every tween left, without completions.
  ~TweenManager();

  /// The running engine's manager, installed on first use; nullptr when no engine runs.
  static TweenManager* Current();
  static void Install(Engine& engine);

  void Add(std::shared_ptr<TweenCore> tween);
  /// Ends the tweens on `target`, sequences that animate it included. Returns how many ended.
  int Kill(const Object* target, bool complete);
  void Step();
  /// Tweens that have not finished yet, parts of sequences not counted.
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace detail

/// Adds the tween step to the engine's frame (tweens also do this by themselves on first use).
void InstallTweens(Engine& engine);

/// Ends every tween on `target` (and every sequence that animates it), completing them or not.
/// Returns how many tweens ended.
int KillTweens(const Object* target, bool complete = false);

/// How many tweens are running or waiting, parts of sequences not counted.
int ActiveTweenCount();

}  // namespace engine
