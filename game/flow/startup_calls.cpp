/*
 * Answers the start-up's calls on the spot: the advert notice is sent and the classified callback
 * runs before the call returns. Callers must therefore have their listeners and state ready
 * beforehand.
 */
#include "game/flow/startup_calls.h"

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "framework/core/notice_center.h"
#include "framework/core/time_mgr.h"
#include "net/core/app_face.h"

namespace startup_calls {

void InstallAppFaces() {}

void RefreshLanguage() {}

void LoadAndShowAppOpenAd(int noticeId, int /*neededLaunches*/) {
  NoticeCenter::Instance().SentNotification(noticeId, std::string());
}

void StartAttribution(std::function<void()> classified) {
  if (classified) classified();
}

std::string BuyChannel() { return NetLayer::AppFace::Instance().GetUtmSource(); }

void InitAB772() {}

void UploadAf(const std::string& eventName) { engine::Log::Info("UploadAf " + eventName); }

std::string TodayText() {
  // The clock holds local time; converting first makes the day change at UTC midnight.
  return engine::FormatDate(engine::WallClock::LocalToUtc(TimeMgr::Instance().NowTime().millis));
}

}  // namespace startup_calls
