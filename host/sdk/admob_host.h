#pragma once
// App-open adverts as the host activity serves them: the activity's "InitAdMobAds", "LoadAppOpenAd",
// "CheckAppOpenAdReady" and "TryShowAppOpenAd" land here, and the game's listener object (a proxy of
// the host's AdMobListener interface) hears back on the Android UI thread.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/android/app_open_ads.h"
#include "host/java/value.h"

namespace host {

class Host;

class AdMobHost : public android::AppOpenAds {
 public:
  explicit AdMobHost(Host& host);

  /// Starts AdMob; the listener's onInitializationComplete follows unless the profile keeps it silent.
  void Initialize(jni::ObjectPtr listener) override;
  /// onOpenAdLoaded or onOpenAdFailedToLoad(code, message) follows, or nothing for a silent unit.
  void Load(const std::string& unitId, int orientation) override;
  bool IsReady() const override;
  /// Shows the loaded advert; false when none is loaded. The listener then hears
  /// onOpenAdShowedFullScreenContent and onOpenAdPaidEvent, onOpenAdClicked on taps and
  /// onOpenAdDismissedFullScreenContent on close, or onOpenAdFailedToShowFullScreenContent.
  bool TryShow() override;

  std::string lastUnitId() const;
  int lastOrientation() const;

 private:
  void Tell(std::string method, std::vector<jni::Value> args = {});

  Host& host_;
  mutable std::mutex mutex_;
  jni::ObjectPtr listener_;
  bool starting_ = false;
  bool loading_ = false;
  std::optional<std::string> ready_;
  std::string lastUnitId_;
  int lastOrientation_ = 0;
};

}  // namespace host
