#pragma once
// The game manager's and the module faces' calls into neighbouring work that is still being built:
// the advert manager, the attribution wrapper, the prize puzzle's flying bubble and the withdraw
// screens. Each is one call so that it
// points at its real class in one line; until then each does the least that keeps the game playing
// (noted per call).
#include <functional>
#include <string>


namespace flow_calls {

/// Rewarded advert; for now none is ever ready, so it answers false.
void ShowRewardAd(std::function<void(bool)> callback);
/// Interstitial for the stored level; for now none is ready, so it answers false.
void ShowInterAdWithLevel(int currentLevel, std::function<void(bool)> callback);

/// The install's buy channel, campaign and second user type, as the attribution wrapper holds
/// them before its data arrives.
std::string AttributionBuyChannel();
std::string AttributionCampaign();
int AttributionUserFrom();
/// A named attribution event with no values; for now only logged.
void SendAttributionEvent(const std::string& name);

/// Switches off the withdraw submit dialog's own task-and-balance re-check; for now nothing.
void SwitchOffWithdrawSubmitRecheck();
/// Whether the withdraw screen is shown; for now it never is.
bool WithdrawScreenShown();
/// Starts the prize puzzle's flying-bubble timer on the play screen; for now nothing.
void StartLuckyBubble(int seconds, int option);

}  // namespace flow_calls
