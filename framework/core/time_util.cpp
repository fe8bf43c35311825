/*
 * Formats TimeMgr's clock in UTC+8 by way of UTC: 09:00 on a UTC+9 device comes out as 08:00.
 */
#include "framework/core/time_util.h"

#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "framework/core/time_mgr.h"

std::string TimeUtil::GetNowDateTimeString() {
  constexpr std::int64_t kEightHours = 8LL * 60 * 60 * 1000;
  const std::int64_t utc = engine::WallClock::LocalToUtc(TimeMgr::Instance().NowTime().millis);
  return engine::FormatDateTime(utc + kEightHours);
}
