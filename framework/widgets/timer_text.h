#pragma once
// A clock label: counts a number of seconds up or down once a second of game time and shows it on
// the text beside it as days, hours, minutes and seconds chosen by the show flags.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

/// A clock label (see the file's head).
class TimerText : public engine::Behaviour {
 public:
  /// The wait between two ticks, in seconds of game time.
  static constexpr float ONESECOND = 1.0f;

  /// Counts up when set, down otherwise.
  bool countUp = true;
  /// The seconds shown.
  std::int64_t timeValue = 0;
  /// Which parts of the clock the text shows.
  bool showDay = true;
  bool showHour = true;
  bool showMinute = true;
  bool showSecond = true;
  /// Called when a countdown reaches 0.
  std::function<void()> onCountDownComplete;
  bool isRunning = false;
  /// Adds the unit letters ("h", "m", "s") to the text.
  bool showHMS = false;

  /// Takes the value unless it is within 2 seconds of the shown one; values not above 0 become 0.
  void SetTime(std::int64_t value);
  void AddTime(std::int64_t value);
  /// Starts the clock unless it runs already.
  void Run();
  void Stop();
  void setCountDownComplete(std::function<void()> action) { onCountDownComplete = std::move(action); }
  void setShowHMS(bool show) { showHMS = show; }
  /// Shows timeValue in the form the flags choose.
  void UpdateText();
  /// Puts a formatted clock text into the label, with unit letters when showHMS is set.
  void setText(const std::string& value);
  /// The clock text of `seconds` in the form the flags choose, without unit letters.
  std::string FormatTime(std::int64_t seconds) const;

  void OnDisable() override;

 private:
  engine::Routine Tick();

  engine::RoutineHandle _timeCo;
};
