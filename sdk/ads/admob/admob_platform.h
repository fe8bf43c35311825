#pragma once
// App-open adverts of AdMob, which lives in the host activity: the platform starts it over the Java
// bridge, and its one unit kind, the app-open unit, loads and shows through the activity and hears
// back through the listener's class-wide events, on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/java/java_object.h"
#include "sdk/ads/ad_interfaces.h"
#include "sdk/ads/admob/admob_listener.h"
#include "sdk/ads/kept_params_unit.h"

namespace KilnSDK::Ad::AdMobAd {

/// Orientation codes passed to the host.
struct AdMobOpenAd {
  static constexpr int APP_OPEN_AD_ORIENTATION_PORTRAIT = 1;
  static constexpr int APP_OPEN_AD_ORIENTATION_LANDSCAPE = 2;
};

/// The host activity's four app-open methods.
class AdMobProxy {
 public:
  /// The host activity, which the platform layer looks up on first use and keeps.
  static host::jni::JavaObject proxy();
  static void InitAdMobAds();
  static void LoadAppOpenAd(const std::string& adUnitId, int orientation);
  static bool CheckAppOpenAdReady();
  static bool TryShowAppOpenAd();
};

/// What an AdMob event hands the slots: the error code and text, and the paid value.
class AdMobAdCallback final : public IAdCallback {
 public:
  static AdCallbackPtr Parse(int code, std::string error, std::optional<AdValue> adValue);
  std::optional<std::string> Msg() const override { return error; }
  std::optional<std::string> PlatformName() const override { return "admob"; }
  std::optional<std::string> NetworkName() const override { return "admob"; }
  std::optional<std::string> DspName() const override { return "admob"; }
  std::optional<std::string> AdUnitIdentifier() const override { return std::string(); }
  /// Always 0: the paid value stays in adValue.
  double Revenue() const override { return 0; }

  int code = 0;
  std::string error;
  std::optional<AdValue> adValue;
};

/// Whether AdMob started.
class AdMobSdkConfiguration final : public ISdkConfiguration {
 public:
  static SdkConfigurationPtr Parse(bool initialized);
  bool IsSuccessfullyInitialized() const override { return m_initialized; }
  bool m_initialized = false;
};

/// The AdMob unit base: the listener's events, turned into the unit's parameter slots.
class AdMobAdUnit : public KeptParamsAdUnit<AdMobAdUnit> {
 public:
  ~AdMobAdUnit() override;

  /// The listener's events, each raised into the matching slot of the unit's parameters.
  void OnAdLoadedEvent();
  void OnAdFailedToLoadEvent(int code, const std::string& error);
  void OnAdShowedFullScreenContent();
  void OnAdFailedToShowFullScreenContent(int code, const std::string& error);
  void OnAdDismissedFullScreenContent();
  void OnAdClicked();
  void OnAdPaidEvent(const AdValue& value);

 protected:
  /// Subscribes the seven handlers to the listener's events.
  void Subscribe();

 private:
  std::vector<std::function<void()>> unsubscribe_;
};

/// The app-open unit, loaded and shown through the host activity.
class AdMobOpenAdUnit final : public AdMobAdUnit {
 public:
  EAdType AdType() const override { return EAdType::AppOpen; }
  std::string OpenAdUnitId() const {
    AdParamsPtr params = Params();
    return params ? params->AD_UNIT_ID() : std::string();
  }
  void InitAd(AdParamsPtr param) override;
  /// Loads in landscape (2) when the screen is in either landscape orientation, else portrait (1).
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
};
/// The AdMob platform, which serves only app-open adverts.

class AdMobPlatform final : public IAdPlatform, public std::enable_shared_from_this<AdMobPlatform> {
 public:
  ~AdMobPlatform() override;
  /// Starts AdMob in the host (the key is not used: the host holds the app id).
  IAdPlatform& Init(std::shared_ptr<SDKParams> param) override;
  void ShowDebugger() override {}
  bool IsInitialized() const override { return mInitialized; }
  SdkConfigurationPtr GetSdkConfiguration() const override { return mConfiguration; }
  /// The app-open unit; no other kind.
  AdUnitPtr InitAd(EAdType adType, const std::string& adId) override;
  /// Puts loadEvent itself in the unit's load slot and loads.
  void LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) override;

 private:
  std::shared_ptr<SDKParams> mSdkParams;
  bool mInitialized = false;
  SdkConfigurationPtr mConfiguration;
  int subscription_ = 0;
};

}  // namespace KilnSDK::Ad::AdMobAd
