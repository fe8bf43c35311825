/*
 * Plays the offer wall from the host's profile: calls change a little state, write to the event
 * log and schedule the answers as messages on the Android UI thread. Placements and offer pages
 * need a finished, successful Init, while entrances and URLs are recorded regardless. One mutex
 * guards all the state and is released before logging or messaging. Scheduled closures capture
 * this, so the service must outlive them.
 */
#include "host/offerwall/offer_wall_service.h"

#include <algorithm>

#include "host/event_log.h"
#include "host/host.h"
#include "host/java/message_target.h"

namespace host {
namespace {
const char kSource[] = "offerwall";
}

OfferWallService::OfferWallService(Host& host) : host_(host) {}

void OfferWallService::Message(const std::string& method, const std::string& text) {
  jni::SendMessage(kEventsObject, method, text);
}

void OfferWallService::Init(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    // The flag is never reset, so only the first call has an effect, even when that start fails or
    // stays silent.
    if (starting_) return;
    starting_ = true;
  }
  host_.events().Write(kSource, "init", {{"key", key}});
  const OfferWallProfile& wall = host_.profile().offerWall;
  if (wall.init == SdkStart::Silent) return;
  host_.After(wall.delay, HostThread::AndroidUi, [this, ok = wall.init == SdkStart::Success] {
    {
      std::lock_guard lock(mutex_);
      // Set before the message goes out, so a handler for onInitSuccess already sees IsSdkInit()
      // return true and can load placements.
      initialized_ = ok;
    }
    Message(ok ? "onInitSuccess" : "onInitFailed");
  });
}

bool OfferWallService::IsSdkInit() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void OfferWallService::LoadPlacement(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    // A key that is loading or ready is skipped without a second message. Ready keys are never
    // removed, so each key reports placementLoadSuccess at most once.
    if (!initialized_ || loading_.contains(key) || ready_.contains(key)) return;
    loading_.insert(key);
  }
  host_.events().Write(kSource, "load_placement", {{"key", key}});
  const OfferWallProfile& wall = host_.profile().offerWall;
  // No answer comes in this case, and the key stays in loading_, so repeated requests for it are
  // ignored too.
  if (!wall.placementsLoad) return;
  host_.After(wall.delay, HostThread::AndroidUi, [this, key] {
    {
      std::lock_guard lock(mutex_);
      // Both sets change under one lock, so a concurrent LoadPlacement never finds the key in
      // neither and starts a second load.
      loading_.erase(key);
      ready_.insert(key);
    }
    Message("placementLoadSuccess", key);
  });
}

bool OfferWallService::IsPlacementReady(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return ready_.contains(key);
}

void OfferWallService::ShowEntrance(const std::string& key, float top, float left) {
  std::lock_guard lock(mutex_);
  auto it =
      std::find_if(entrances_.begin(), entrances_.end(), [&](const OfferWallEntrance& e) { return e.key == key; });
  // There is one entry per key: showing a key again moves the existing entrance instead of adding
  // another.
  if (it == entrances_.end()) it = entrances_.insert(entrances_.end(), OfferWallEntrance{key});
  it->top = top;
  it->left = left;
  it->shown = true;
}

void OfferWallService::HideEntrance(const std::string& key) {
  std::lock_guard lock(mutex_);
  for (OfferWallEntrance& e : entrances_) {
    // The entry keeps its position and stays in the list, only marked as not shown; an unknown key
    // changes nothing.
    if (e.key == key) e.shown = false;
  }
}

void OfferWallService::OpenInteractiveAds(const std::string& key, int mode, int times) {
  if (!IsSdkInit()) return;
  host_.events().Write(kSource, "open", {{"key", key}, {"mode", mode}, {"times", times}});
  const OfferWallProfile& wall = host_.profile().offerWall;
  host_.Post(HostThread::AndroidUi, [this, key] { Message("interactiveAdsDisplayed", key); });
  // The end of the visit is scheduled at once, with the count copied now. For key "wall" and a
  // hiddenCount of 2 the message text is "wall:2".
  host_.After(wall.visitSeconds, HostThread::AndroidUi, [this, key, count = wall.hiddenCount] {
    host_.events().Write(kSource, "hidden", {{"key", key}, {"count", count}});
    Message("interactiveAdsHidden", key + ":" + std::to_string(count));
  });
}

void OfferWallService::OpenUrl(const std::string& url, int mode, int times) {
  {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
  }
  host_.events().Write(kSource, "open_url", {{"url", url}, {"mode", mode}, {"times", times}});
}

std::vector<OfferWallEntrance> OfferWallService::entrances() const {
  // Returns a copy, so the caller can walk the list without holding the lock.
  std::lock_guard lock(mutex_);
  return entrances_;
}

std::vector<std::string> OfferWallService::openedUrls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

}  // namespace host
