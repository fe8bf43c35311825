/*
 * Runs a clock on a coroutine and writes its value to the label. Run starts Tick, which alternates
 * between showing timeValue, waiting and changing it by one; SetTime and AddTime change the same
 * value from outside and redraw at once. Text goes from FormatTime through setText, which can add
 * unit letters. isRunning and _timeCo change together, so that at most one clock routine is held.
 */
#include "framework/widgets/timer_text.h"

#include <limits>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// There is one part more than there are colons: "02:03" gives two, and text without a colon comes
// back whole as a single part.
std::vector<std::string> SplitAtColons(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', start)) {
    parts.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

/// |a - b|, without the overflow of a plain subtraction at the ends of the range.
std::uint64_t Distance(std::int64_t a, std::int64_t b) {
  // Unsigned arithmetic wraps instead of overflowing, so subtracting the smaller from the larger
  // is exact even for the lowest and highest 64-bit values.
  const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
  return a >= b ? ua - ub : ub - ua;
}

/// a + b, held at the ends of the range instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow needs both operands to have the same sign, so the sign of b tells which end was
  // passed.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void TimerText::SetTime(std::int64_t value) {
  // Small corrections (a server tick against the local one) would make the label jump back and forth.
  if (Distance(timeValue, value) < 3) return;
  // The distance was measured on the raw value; only the stored one is raised to 0.
  timeValue = value > 0 ? value : 0;
  UpdateText();
}

void TimerText::AddTime(std::int64_t value) {
  // Unlike SetTime this has no threshold, so adding a single second takes effect.
  timeValue = SaturatingAdd(timeValue, value);
  UpdateText();
}

void TimerText::Run() {
  // A second routine would change timeValue twice per second.
  if (isRunning) return;
  isRunning = true;
  _timeCo = StartCoroutine(Tick());
}

void TimerText::Stop() {
  isRunning = false;
  StopCoroutine(_timeCo);
  _timeCo = {};
}

// Disabling ends the clock but keeps timeValue; a later Run continues from there.
void TimerText::OnDisable() { Stop(); }

engine::Routine TimerText::Tick() {
  for (;;) {
    UpdateText();
    co_await engine::WaitForSeconds(ONESECOND);
    // Counting down from 2 shows 2, 1 and 0 for a second each, so completion comes after the third
    // wait, not when 0 appears.
    if (countUp) {
      timeValue = SaturatingAdd(timeValue, 1);
    } else if (timeValue <= 0) {
      // The routine ends by returning, not through Stop, which would destroy it while it runs.
      isRunning = false;
      _timeCo = {};
      // The state is cleared before the callback, so the callback may call Run to start a new
      // countdown and its handle is not overwritten afterwards.
      if (onCountDownComplete) onCountDownComplete();
      co_return;
    } else {
      --timeValue;
    }
  }
}

// For 93784 seconds all four flags give "01:02:03:04".
std::string TimerText::FormatTime(std::int64_t seconds) const {
  const std::int64_t days = seconds / kDay;
  const std::int64_t hours = seconds / kHour % 24;
  const std::int64_t minutes = seconds / kMinute % 60;
  const std::int64_t secs = seconds % kMinute;
  if (showDay && showHour && showMinute && showSecond) {
    return engine::Format("{0:D2}:{1:D2}:{2:D2}:{3:D2}", days, hours, minutes, secs);
  }
  if (showHour && showMinute && showSecond) {
    // Without days the hours are not wrapped at 24, so 93784 seconds show as "26:03:04".
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / kHour, minutes, secs);
  }
  if (showHour && showMinute) return engine::Format("{0:D2}:{1:D2}", hours, minutes);
  if (!showHour && showMinute && showSecond) return engine::Format("{0:D2}:{1:D2}", minutes, secs);
  // Flag combinations not handled above show the plain number of seconds.
  return std::to_string(seconds);
}

void TimerText::UpdateText() { setText(FormatTime(timeValue)); }

void TimerText::setText(const std::string& value) {
  std::string shown = value;
  if (showHMS) {
    const std::vector<std::string> parts = SplitAtColons(value);
    std::vector<std::string> units;
    // The number of parts tells which units they are: "02:03:04" becomes "02h:03m:04s". Two parts
    // are ambiguous, so the flags decide, matching the forms FormatTime builds.
    switch (parts.size()) {
      case 4: units = {"d", "h", "m", "s"}; break;
      case 3: units = {"h", "m", "s"}; break;
      case 2: units = showHour && showMinute && !showSecond ? std::vector<std::string>{"h", "m"}
                                                             : std::vector<std::string>{"m", "s"}; break;
      default: units = {"S"}; break;
    }
    shown.clear();
    // The second bound matters for text with more than four parts, which has just one unit and
    // shows only its first part.
    for (size_t i = 0; i < parts.size() && i < units.size(); ++i) {
      if (i) shown += ':';
      shown += parts[i] + units[i];
    }
  }
  if (auto* label = GetComponent<engine::Text>()) label->SetText(std::move(shown));
}
