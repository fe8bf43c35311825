#pragma once
// A clock label: counts a number of seconds up or down once a second of game time and shows it on
// the text beside it as days, hours, minutes and seconds chosen by the show flags.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

class TimerText : public engine::Behaviour {
 public:
  /// The wait between two ticks, in seconds of game time.
  static constexpr float ONESECOND = 1.0f;

  bool countUp = true;
  std::int64_t timeValue = 0;
  bool showDay = true;
  bool showHour = true;
  bool showMinute = true;
  bool showSecond = true;
  std::function<void()> onCountDownComplete;
  bool isRunning = false;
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
