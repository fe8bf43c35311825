#pragma once
// The advert values in the file-backed store, shared by every manager and kept across launches. No
// state of its own: each property reads or writes the store at once. Main thread only.
#include <optional>

#include "net/services/ad_module.h"

namespace KilnSDK::Ad {

/// The advert values kept across launches (see the file's head).
class AdPrefs {
 public:
  static AdPrefs& Instance();

  /// Launches counted by the advert managers, this one included.
  int OpenGameTimes() const;
  void SetOpenGameTimes(int times);

  /// The app-open module list stored for the next launch; read only after HasLastAppOpenAdData.
  NetLayer::AdData AppOpenAdData() const;
  void SetAppOpenAdData(const NetLayer::AdData& data);
  bool HasLastAppOpenAdData() const;

  /// The single-platform manager's app-open module; read only after HasLastAppOpenAdModule.
  NetLayer::AdModule AppOpenAdModule() const;
  void SetAppOpenAdModule(const NetLayer::AdModule& module);
  bool HasLastAppOpenAdModule() const;

  /// When set, neither interstitials nor app-open adverts show.
  bool RemoveAd() const;
  void SetRemoveAd(bool removed);

 private:
  AdPrefs() = default;
};

}  // namespace KilnSDK::Ad
