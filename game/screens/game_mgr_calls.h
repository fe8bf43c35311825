#pragma once
// The screens' road to the game manager's adverts and offer wall. Without a game manager (a scene
// built without one) a video counts as failed and an interstitial or the offer wall as not shown.
#include <functional>
#include <string>

namespace screen_ads {

/// A rewarded video for the place `tab`; the callback gets whether it was watched.
void WatchVideo(std::function<void(bool success)> callback, const std::string& tab);
/// The paced interstitial of option 1 to 4.
void TryPlaySceneAds(int option, const std::string& tab);
void H5AD(bool isPopup, bool isVideo);

}  // namespace screen_ads
