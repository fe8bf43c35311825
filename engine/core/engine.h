#pragma once
// The frame loop. One thread; each frame runs, in order:
//   input, Start of new behaviours, fixed steps, Update, routines, [AfterUpdate hooks: tweens],
//   LateUpdate, [AfterLateUpdate hooks: HTTP], [Render hooks], end-of-frame routines,
//   [EndOfFrame hooks: store commit], destruction, scene switch.
// Modules above the core plug into the marked places through hooks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace engine {

enum class FramePhase { Input, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

class Engine {
 public:
  /// With no clock the engine runs on a virtual clock that moves one frame step per frame.
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool Exists();

  void RunFrame();
  void RunFrames(int count);
  /// Runs frames until `seconds` of virtual time have passed (virtual clock only).
  void RunSeconds(double seconds);

  /// Seconds the virtual clock moves each frame (default 1/60).
  void SetVirtualFrameStep(double seconds) { frameStep_ = seconds; }
  double virtualFrameStep() const { return frameStep_; }
  VirtualClock* virtualClock() { return virtual_; }

  /// Hooks run in the order added within their phase. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(int id);

  void Pause(bool paused);
  /// Tells every behaviour the application quits; the caller stops the loop.
  void NotifyQuit();

  World& world() { return *world_; }

 private:
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  void RunHooks(FramePhase phase);
  void AdvanceTime();

  std::unique_ptr<Clock> clock_;
  VirtualClock* virtual_ = nullptr;
  double frameStep_ = 1.0 / 60.0;
  double startTime_ = 0;
  double lastTime_ = 0;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::unique_ptr<World> world_;
};

}  // namespace engine
