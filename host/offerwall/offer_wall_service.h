#pragma once
// The offer-wall library behind its Java class: it starts with a key, loads placements, shows an
// entrance and opens its offer page. It answers through messages to the scene object
// "AppLuckEvents": onInitSuccess / onInitFailed, placementLoadSuccess(key),
// interactiveAdsDisplayed(key) and, after the visit, interactiveAdsHidden("key:count").
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host {

class Host;

/// An entrance the game placed: its placement key, where it stands, and whether it shows.
struct OfferWallEntrance {
  std::string key;
  float top = 0;
  float left = 0;
  bool shown = false;
};

class OfferWallService {
 public:
  explicit OfferWallService(Host& host);

  void Init(const std::string& key);
  bool IsSdkInit() const;
  void LoadPlacement(const std::string& key);
  bool IsPlacementReady(const std::string& key) const;
  void ShowEntrance(const std::string& key, float top, float left);
  void HideEntrance(const std::string& key);
  void OpenInteractiveAds(const std::string& key, int mode, int times);
  void OpenUrl(const std::string& url, int mode, int times);

  std::vector<OfferWallEntrance> entrances() const;
  std::vector<std::string> openedUrls() const;

  static constexpr const char* kEventsObject = "AppLuckEvents";

 private:
  void Message(const std::string& method, const std::string& text = {});

  Host& host_;
  mutable std::mutex mutex_;
  bool starting_ = false;
  bool initialized_ = false;
  std::set<std::string> loading_, ready_;
  std::vector<OfferWallEntrance> entrances_;
  std::vector<std::string> urls_;
};

}  // namespace host
