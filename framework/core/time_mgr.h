#pragma once
// The system's "now": the device's local clock until a server time is known, then the last server
// time plus the real time elapsed since (which keeps running in the background), whatever the device
// clock does meanwhile. Nothing is stored; each run starts unsynced.
#include "framework/core/time_util.h"

/// The system's "now" (see the file's head).
class TimeMgr {
 public:
  static TimeMgr& Instance();

  /// The current local wall-clock time, server-corrected once synced.
  DateTime NowTime() const;
  /// Records a server time, already converted to local wall-clock time; a later call replaces it.
  void SyncTime(DateTime dt);

  /// Whether a server time has been recorded.
  bool IsSynced() const { return isSynced; }

 private:
  bool isUseNetTime = true;
  bool isSynced = false;
  DateTime m_NetTime;
  // Real time since start-up, in seconds, at the last sync.
  float m_LastSyncTime = 0;
};
