#pragma once
// The start-up's calls into the game manager, the module faces and the advert and attribution
// layers, which are built alongside it. Each is one call so that it points at its real class in one
// line; until that class exists, each does the least that keeps the start-up going (noted per call).
#include <functional>
#include <string>

namespace startup_calls {

/// Installs the game's face into the framework's and the network layer's holders. For now nothing:
/// the holders' defaults answer.
void InstallAppFaces();
/// Fixes the withdraw component's currency from the device's country. For now nothing.
void RefreshLanguage();
/// Asks the advert layer for the launch's app-open advert; notice `noticeId` comes when one is
/// about to show or none is due. For now none is ever due, so the notice comes at once.
void LoadAndShowAppOpenAd(int noticeId, int neededLaunches);
/// Starts attribution; `classified` runs once the install is classified. For now the install
/// counts as classified at once.
void StartAttribution(std::function<void()> classified);
/// The install's buy channel. For now the network face's answer.
std::string BuyChannel();
/// Sets up the advert layer from test 772. For now nothing.
void InitAB772();
/// A named attribution event without values. For now logged.
void UploadAf(const std::string& eventName);
/// Today's UTC date of the server-corrected clock, "yyyy-MM-dd".
std::string TodayText();

}  // namespace startup_calls
