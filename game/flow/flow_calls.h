#pragma once
// The game manager's and the module faces' calls into neighbouring work that is still being built:
// the advert manager, the attribution wrapper, the interstitial pacing record, the offer-wall
// switches, the prize puzzle's flying bubble and the withdraw screen. Each is one call so that it
// points at its real class in one line; until then each does the least that keeps the game playing
// (noted per call).
#include <functional>
#include <map>
#include <string>

#include "framework/core/time_util.h"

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

/// The interstitial pacing record of the run; for now one whose A/B answer was never read: every
/// option on, interval and needed calls 0 (the counts and last show time are kept as the real
/// record keeps them).
struct PacingRecord {
  DateTime AdsLastPlayTime;
  std::map<int, int> playAdsTimes, lastPlayAdsTimes;

  bool GetAdsSwitch(int /*option*/) const { return true; }
  int GetAdsSplit(int /*option*/) const { return 0; }
  int GetAdsCondition(int /*option*/) const { return 0; }
  int getPlayAdsTimes(int option) { return playAdsTimes[option]; }
  int getLastPlayAdsTimes(int option) { return lastPlayAdsTimes[option]; }
  void setPlayAdsTimes(int option, int times) { playAdsTimes[option] = times; }
  void setLastPlayAdsTimes(int option, int times) { lastPlayAdsTimes[option] = times; }
};
PacingRecord& InterstitialPacing();

/// The network probe after a failed rewarded video (busy indicator, retry dialog when the network
/// is down); for now nothing.
void CheckNetWork();

/// The offer-wall switches and links of the run; for now all off.
struct OfferWall {
  bool staticOn = false, popupOn = false;
  std::string link, popupLink, videoLink;
};
OfferWall OfferWallSwitches();

/// Switches off the withdraw submit dialog's own task-and-balance re-check; for now nothing.
void SwitchOffWithdrawSubmitRecheck();
/// Whether the withdraw screen is shown; for now it never is.
bool WithdrawScreenShown();
/// Starts the prize puzzle's flying-bubble timer on the play screen; for now nothing.
void StartLuckyBubble(int seconds, int option);

}  // namespace flow_calls
