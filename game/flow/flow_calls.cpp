#include "game/flow/flow_calls.h"

#include "engine/base/log.h"
#include "framework/core/time_mgr.h"

namespace flow_calls {

void ShowRewardAd(std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void ShowInterAdWithLevel(int /*currentLevel*/, std::function<void(bool)> callback) {
  if (callback) callback(false);
}

std::string AttributionBuyChannel() { return "unknown_buychannel"; }
std::string AttributionCampaign() { return "null"; }
int AttributionUserFrom() { return -1; }

void SendAttributionEvent(const std::string& name) { engine::Log::Info("Attribution event " + name); }

PacingRecord& InterstitialPacing() {
  static PacingRecord record{TimeMgr::Instance().NowTime(), {}, {}};
  return record;
}

void CheckNetWork() {}

OfferWall OfferWallSwitches() { return {}; }

void SwitchOffWithdrawSubmitRecheck() {}

bool WithdrawScreenShown() { return false; }
void StartLuckyBubble(int /*seconds*/, int /*option*/) {}

}  // namespace flow_calls
