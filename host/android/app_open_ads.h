#pragma once
// What the host activity's four app-open advert methods reach: the phone's AdMob service, which
// implements this, so the activity knows the calls and not the service behind them.
#include <string>

#include "host/java/value.h"

namespace host::android {

class AppOpenAds {
 public:
  virtual ~AppOpenAds() = default;

  /// "InitAdMobAds": starts AdMob; the listener hears back later.
  virtual void Initialize(jni::ObjectPtr listener) = 0;
  /// "LoadAppOpenAd": loads an advert for the unit, orientation 1 portrait or 2 landscape.
  virtual void Load(const std::string& unitId, int orientation) = 0;
  /// "CheckAppOpenAdReady": whether a loaded advert waits.
  virtual bool IsReady() const = 0;
  /// "TryShowAppOpenAd": shows the loaded advert; false when none is loaded.
  virtual bool TryShow() = 0;
};

}  // namespace host::android
