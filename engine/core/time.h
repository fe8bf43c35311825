#pragma once
// Frame time as game code reads it. The frame loop writes it; everything else only reads.
namespace engine {

class Time {
 public:
  /// Seconds of game time the last frame took: real time capped at maximumDeltaTime, times timeScale.
  static float deltaTime() { return static_cast<float>(state().deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
  static float time() { return static_cast<float>(state().time); }
  static double timeAsDouble() { return state().time; }
  static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(state().realtime); }
  static double realtimeSinceStartupAsDouble() { return state().realtime; }
  static float timeScale() { return static_cast<float>(state().timeScale); }
  /// 0 freezes game time, fixed steps and game-time waits; negative values are taken as 0.
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
  static float fixedTime() { return static_cast<float>(state().fixedTime); }
  static float maximumDeltaTime() { return static_cast<float>(state().maximumDeltaTime); }
  static void SetMaximumDeltaTime(float seconds) { state().maximumDeltaTime = seconds; }
  static int frameCount() { return state().frameCount; }

  struct State {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double maximumDeltaTime = 1.0 / 3.0;
    int frameCount = 0;
  };
  /// Writable state for the frame loop and tests.
  static State& state();
};

}  // namespace engine
