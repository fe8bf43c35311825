#pragma once
// The day of play: the first activation of the play scene on a UTC date counts one more day.
#include <functional>
#include <string>

class GamePrefs;

/// Counts `today` ("yyyy-MM-dd") once: adds 1 to GameDayCount, marks the day and hands
/// "stay_" and the new count to `report`. A day already counted changes nothing.
void CountPlayDay(GamePrefs& prefs, const std::string& today, const std::function<void(const std::string&)>& report);
