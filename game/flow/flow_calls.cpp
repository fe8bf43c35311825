#include "game/flow/flow_calls.h"

#include "engine/base/log.h"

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

void SwitchOffWithdrawSubmitRecheck() {}

bool WithdrawScreenShown() { return false; }
void StartLuckyBubble(int /*seconds*/, int /*option*/) {}

}  // namespace flow_calls
