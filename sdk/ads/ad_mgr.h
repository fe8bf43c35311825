#pragma once
// The older single-platform advert manager: rewarded, interstitial, banner and app-open adverts on
// AppLovin MAX alone, one module per kind instead of a waterfall, with the same pacing, reward rule
// and reports as the waterfall manager, and a banner path. Nothing in the game uses it. Main thread
// only: SDK events from other threads are posted to MainLooper first.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "framework/ui/base_control.h"
#include "net/services/ad_module.h"
#include "sdk/ads/ad_interfaces.h"
#include "sdk/ads/main_thread_guard.h"

namespace NetLayer {
class ABTestCenterWebApi;
class BrightmoorWebApi;
}  // namespace NetLayer

namespace KilnSDK::Ad {

/// The older MAX-only advert manager; the game does not link it (library sdk_ad_mgr).
class AdMgr : public BaseControl<AdMgr>, public IAdMgr {
 public:
  static constexpr const char* TAG = "AdMgr";
  /// Seconds the app-open load may take.
  static constexpr float APP_OPEN_TIMEOUT = 12.0f;

  /// A manager of its own (tests); Instance() otherwise.
  AdMgr();
  ~AdMgr() override;
  /// Counts the launch.
  void Init() override;

  /// The set-up from the first record of test 772, whatever the buy channel.
  void InitWith772(NetLayer::ABTestCenterWebApi& abTestWebApi, NetLayer::BrightmoorWebApi& storeliteWebApi,
                   std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner);
  void InitWith772(const std::string& ab772Answer, NetLayer::BrightmoorWebApi& storeliteWebApi,
                   std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner);
  /// Starts MAX for the app-open path only.
  void InitSDKWtihAppOpenAd(int openAdsShowNoticeId);

  void InitSDK(std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) override;
  /// The platform exists and reports itself started.
  bool IsInitialized() const override;
  void TurnBanner(bool display) override;
  void LoadInterAd() override;
  bool IsInterAdReady() override;
  void ShowInterAd(std::function<void(bool)> action) override;
  void LoadRewardAd() override;
  bool IsRewardAdReady() override;
  void ShowRewardAd(std::function<void(bool)> action) override;

  /// An interstitial only past the level condition and the interval of test 772; false otherwise.
  void ShowInterAdWithLevel(int currentLevel, std::function<void(bool)> action);
  /// A paid-out rewarded advert with resetInterAdCD makes the next interstitial wait a full interval.
  void ShowRewardAd(std::function<void(bool)> action, bool resetInterAdCD);
  /// Loads the banner, shown once loaded while the banner is turned on.
  void LoadBannerAd();
  /// From the second launch on, loads the app-open advert and shows it over the splash.
  void LoadAndShowAppOpenAd();
  /// Loads the kind's unit unless it is ready or the phone is offline; `action` hears the outcome.
  void LoadAd(EAdType adType, std::function<void(bool)> action, float timeout);
  /// Makes the kind's unit from its module (the app-open one from the stored or local list).
  void InitAdUnit(EAdType adType);
  void InitAllAdUnit();

  /// Queues an advert record (see `NetLayer::OspreyUploader::Upload105`).
  static void Upload(const std::string& se, const std::string& pt, const std::string& sr, int ad,
                     const std::string& ap, const std::string& ac, int sa, const std::string& at);
  /// Both revenue events, with "appLovin" as the platform.
  static void SendRevenueEvent(const IAdCallback& callback);

  /// Runs `action` after `delay` seconds of game time.
  engine::RoutineHandle ExecuteAction(float delay, std::function<void()> action);
  /// Runs `action` after `seconds` of real time.
  engine::RoutineHandle StartTimeout(float seconds, std::function<void()> action);
  /// Once started, the back key opens MAX's mediation debugger. Nothing in the game starts it.
  engine::Routine DebugRoutine();

  /// Whether the banner is wanted on screen.
  bool BannerDisplay() const { return mBannerDisplay; }
  /// The one module of a kind, or none.
  const NetLayer::AdModule* ModuleOf(EAdType kind) const;

 private:
  AdUnitPtr UnitOf(EAdType kind) const;
  void GatherModules(const struct AB772& record, NetLayer::BrightmoorWebApi& modules, std::function<void(bool)> callBack,
                     bool withAppOpenAd, bool loadBanner);

  std::shared_ptr<IAdPlatform> mAdPlatform;
  std::map<EAdType, int> mVirtualIdDictWithAdType;
  std::map<EAdType, NetLayer::AdModule> mAdModuleDictWithAdType;
  std::map<EAdType, AdUnitPtr> mAdUnitDictWithAdType;
  bool mBannerDisplay = false;
  int mInterAdCondition = 0;
  int mInterAdInterval = 0;
  float mInterAdLastShowTime = 0;
  int mOpenAdsShowNoticeId = 0;
  MainThreadGuard guard_;
};

}  // namespace KilnSDK::Ad
