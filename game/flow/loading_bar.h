#pragma once
// The loading screen's progress bar: it fills in ten seconds at its base pace (speed 0.2, slowing
// by 0.02 a second) and faster once the speed-up comes. The progress moves with the speed from
// before the frame's change, so it runs a little ahead of the exact curve and reaches 1 while the
// speed is still above 0 (about 9.6 s at 60 frames a second); moving the speed first would leave it
// just short of 1 with the speed turned negative, and the bar would never fill.
struct LoadingBar {
  static constexpr float kStartSpeed = 0.2f;
  static constexpr float kBaseAcceleration = -0.02f;
  /// The acceleration once the speed-up comes.
  static constexpr float kSpeedUp = 1.0f;

  /// Progress per second.
  float speed = kStartSpeed;
  /// Change of the speed per second.
  float acceleration = kBaseAcceleration;
  /// 0 to 1 (and past 1 on the frame that fills the bar).
  float progress = 0;
  bool finished = false;

  /// One frame of `deltaTime` scaled seconds. True on the frame that finds the bar full, which
  /// marks it finished; frames after that change nothing.
  bool Step(float deltaTime);
  /// The shown percentage: the progress times 100, truncated and kept within 0 to 100.
  int Percent() const;
};
