/*
 * Marks each counted date in the preferences, so later calls for it return early.
 */
#include "game/flow/play_day.h"

#include "game/data/game_prefs.h"

void CountPlayDay(GamePrefs& prefs, const std::string& today, const std::function<void(const std::string&)>& report) {
  if (prefs.ToDayInGame(today)) return;
  const int count = prefs.GameDayCount() + 1;
  prefs.SetGameDayCount(count);
  prefs.SetToDayInGame(today, true);
  // A running total, not a streak: after 6 counted days the next sends stay_7.
  if (report) report("stay_" + std::to_string(count));
}
