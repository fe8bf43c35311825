#pragma once
// The pacing of interstitial adverts by option (1 to 4): an option asks the advert layer once it has
// been called its needed number of times since its last show, or once its interval has passed since
// the last show of any option. The record holds the option's switch, interval and needed calls, the
// call counts and the shared last show time.
#include <functional>

#include "framework/core/time_util.h"

/// Asks for an interstitial through `ask` when the option's pace allows it; `ask` calls its
/// argument once the advert layer has answered, shown or not.
template <class Record>
void PaceInterstitial(Record& record, int option, DateTime now,
                      const std::function<void(std::function<void()> answered)>& ask) {
  if (!record.GetAdsSwitch(option)) return;
  const int interval = record.GetAdsSplit(option);
  const int neededCalls = record.GetAdsCondition(option);
  const int count = record.getPlayAdsTimes(option) + 1;
  const int since = count - record.getLastPlayAdsTimes(option);
  const bool byCalls = since >= neededCalls;
  const double secondsSinceShow = static_cast<double>(now.millis - record.AdsLastPlayTime.millis) / 1000.0;
  record.setPlayAdsTimes(option, count);
  if (!byCalls && secondsSinceShow < interval) return;
  ask([&record, option, now, count, byCalls] {
    record.AdsLastPlayTime = now;
    if (byCalls) record.setLastPlayAdsTimes(option, count);
  });
}
