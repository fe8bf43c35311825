/*
 * SyncTime stores a server time next to the engine's real-time reading, and NowTime adds the
 * seconds passed since that reading.
 */
#include "framework/core/time_mgr.h"

#include <cmath>
#include <cstdint>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/time.h"

TimeMgr& TimeMgr::Instance() {
  static TimeMgr instance;
  return instance;
}

DateTime TimeMgr::NowTime() const {
  if (!isUseNetTime || !isSynced) return DateTime{engine::WallClock::NowLocal()};
  const float elapsed = engine::Time::realtimeSinceStartup() - m_LastSyncTime;
  // Synced at 100.0 s and read at 101.5 s, this adds 1500 ms; a leftover fraction of a millisecond
  // is dropped.
  return DateTime{m_NetTime.millis + static_cast<std::int64_t>(std::trunc(static_cast<double>(elapsed) * 1000.0))};
}

void TimeMgr::SyncTime(DateTime dt) {
  engine::Log::Info("同步网络时间: " + engine::FormatDateTime(dt.millis));
  m_NetTime = dt;
  isSynced = true;
  m_LastSyncTime = engine::Time::realtimeSinceStartup();
}
