/*
 * Passes advert requests on to the game manager, looking it up at each call so that screens need
 * not check for one.
 */
#include "game/screens/game_mgr_calls.h"

#include <utility>

#include "engine/base/log.h"
#include "game/flow/game_mgr.h"

namespace screen_ads {

void WatchVideo(std::function<void(bool success)> callback, const std::string& tab) {
  GameMgr* mgr = GameMgr::instance();
  if (!mgr) {
    engine::Log::Warning("No game manager for the video [" + tab + "]");
    // Without a manager the callback runs at once, before WatchVideo returns, so callers must be
    // ready for that.
    if (callback) callback(false);
    return;
  }
  mgr->WatchVideo([callback = std::move(callback)](bool success, int) {
    if (callback) callback(success);
  }, tab);
}

void TryPlaySceneAds(int option, const std::string& tab) {
  if (GameMgr* mgr = GameMgr::instance()) mgr->TryPlaySceneAds(option, tab);
}

void H5AD(bool isPopup, bool isVideo) {
  if (GameMgr* mgr = GameMgr::instance()) mgr->H5AD(isPopup, isVideo);
}

}  // namespace screen_ads
