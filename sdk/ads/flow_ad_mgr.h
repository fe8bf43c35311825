#pragma once
// The advert manager the game uses. Set up from A/B test 772 and the advert-module service, it starts
// the AppLovin MAX and IronSource SDKs the modules need and keeps one rewarded and one interstitial
// advert loaded through a waterfall: a kind's modules are tried in server order, each with five
// seconds of real time to load, and an exhausted pass starts again a second later. It paces
// interstitials by level and interval, pays rewards only for a full watch, and runs the app-open
// advert at launch. Main thread only: SDK events from other threads are posted to MainLooper first.
//
//   FlowAdMgr::Instance().ShowRewardAd([](bool rewarded) { ... });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "framework/ui/base_control.h"
#include "net/services/ad_module.h"
#include "sdk/ads/ad_interfaces.h"
#include "sdk/ads/main_thread_guard.h"

namespace NetLayer {
class ABTestCenterWebApi;
class BrightmoorWebApi;
class NetworkTimeWebApi;
}  // namespace NetLayer

namespace KilnSDK::Ad {

struct AB772;

/// The advert manager the game uses (see the file's head).
class FlowAdMgr : public BaseControl<FlowAdMgr>, public IAdMgr {
 public:
  static constexpr const char* TAG = "FlowAdMgr";
  /// Seconds of real time one module gets to load.
  static constexpr float SINGLE_AD_TIMEOUT = 5.0f;

  /// The answer of a paced interstitial request.
  enum class InterCallBackCode { Success = 0, NoAdReady = 1, NoAdCondition = 2, NoAdInterval = 3, NoAdConfig = 4 };

  /// The network check shows the wait indicator.
  static inline bool CheckNetWorkIndicator = false;
  /// The network check offers the retry dialog.
  static inline bool CheckNetWorkInterrupt = true;

  /// A manager of its own (tests); the game uses Instance().
  FlowAdMgr();
  ~FlowAdMgr() override;
  /// Counts the launch.
  void Init() override;

  /// The set-up from test 772 as the A/B client answers it now. Returns without calling back when
  /// the test holds no record.
  void InitWith772(NetLayer::ABTestCenterWebApi& abTestWebApi, std::shared_ptr<NetLayer::BrightmoorWebApi> storeliteWebApi,
                   std::shared_ptr<NetLayer::NetworkTimeWebApi> timeWebApi, std::function<void(bool)> callback,
                   bool withAppOpenAd, bool loadBanner);
  /// The same from test 772's answer text (the JSON array of its records); without a network-time
  /// client the network check does nothing. Returns without calling back
  /// when the answer holds no record.
  void InitWith772(const std::string& ab772Answer, std::shared_ptr<NetLayer::BrightmoorWebApi> storeliteWebApi,
                   std::shared_ptr<NetLayer::NetworkTimeWebApi> timeWebApi, std::function<void(bool)> callback,
                   bool withAppOpenAd, bool loadBanner);

  /// The game's interstitial request: true only when one was displayed.
  void ShowInterAdWithLevel(int currentLevel, std::function<void(bool)> action);
  void ShowInterAdWithLevel(int currentLevel, std::function<void(bool, InterCallBackCode)> action);
  /// True only when the reward was earned: the network's reward came before the close.
  void ShowRewardAd(std::function<void(bool)> action) override;

  void InitSDK(std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) override;
  bool IsInitialized() const override { return mInitialized; }
  /// Banners are never shown by this manager.
  void TurnBanner(bool) override {}
  void LoadInterAd() override;
  bool IsInterAdReady() override { return CheckAdReady(EAdType::Interstitial); }
  void ShowInterAd(std::function<void(bool)> action) override;
  void LoadRewardAd() override;
  bool IsRewardAdReady() override { return CheckAdReady(EAdType::Reward); }

  /// Asks the network-time client for the time, for its retry dialog while the network is down.
  void CheckNetWork(std::function<void(bool)> callback);
  /// Runs the action after `delay` seconds of game time.
  engine::RoutineHandle ExecuteAction(float delay, std::function<void()> action);
  /// Runs the action at the end of the current frame.
  engine::RoutineHandle ExecuteActionEndOfFrame(std::function<void()> action);
  /// Runs the action after `seconds` of real time.
  engine::RoutineHandle StartTimeout(float seconds, std::function<void()> action);
  /// Once started, the back key opens MAX's mediation debugger. Nothing in the game starts it.
  engine::Routine DebugRoutine();
  /// The kind of a test-772 entry's ad_type: "open", "banner", else interstitial.
  static EAdType getAdType(const std::string& ad_type);

  /// The launch's app-open advert: notice `openAdsShowNoticeId` goes out at once when none is due,
  /// else when one has loaded while the launch scene is up, just before it shows.
  void LoadAndShowAdMobAppOpenAd(int openAdsShowNoticeId, int needOpenTimes);
  /// The same with the needed launch count from the last stored answer of test 772.
  void LoadAndShowAdMobAppOpenAdWithDefualtAB(NetLayer::ABTestCenterWebApi& abWebApi, int openAdsShowNoticeId);
  void LoadAndShowAdMobAppOpenAdWithDefualtAB(const std::string& lastAb772Answer, int openAdsShowNoticeId);

  /// The advert record for the analytics uploader.
  static void Upload(const std::string& se, const std::string& pt, const std::string& sr, int ad,
                     const std::string& ap, const std::string& ac, int sa, const std::string& at);
  /// The revenue events of one impression.
  static void SendRevenueEvent(const IAdCallback& callback);

  /// When the last interstitial attempt started (real-time seconds).
  float InterAdLastShowTime() const { return mInterAdLastShowTime; }

 private:
  struct Pass;
  struct Attempt;

  void GatherModules(const AB772& record, std::function<void(bool)> callback, bool withAppOpenAd, bool loadBanner);
  void StartPlatform(bool ironSource, std::function<void(bool)> outcome);
  void SetupUnits();
  void LoadAd(EAdType kind, std::function<void(bool)> action, float timeout);
  void TryModule(const std::shared_ptr<Pass>& pass);
  void OnModuleLoaded(const std::shared_ptr<Pass>& pass, const std::shared_ptr<Attempt>& attempt, bool ok,
                      const AdCallbackPtr& payload);
  void FinishAttempt(const std::shared_ptr<Pass>& pass, bool ok);
  bool CheckAdReady(EAdType kind);
  /// Takes the first ready unit of the kind out of its ready list; none when none reports ready.
  AdUnitPtr TakeReadyUnit(EAdType kind);

  void LoadAdMobOpenAd(const AdUnitPtr& openAd, const NetLayer::AdData& adData, size_t index);

  std::shared_ptr<IAdPlatform> mMaxPlatform;
  std::shared_ptr<IAdPlatform> mIronSourcePlatform;
  bool mInitialized = false;
  int mInterAdCondition = 0;
  int mInterAdInterval = 0;
  float mInterAdLastShowTime = 0;
  int mOpenAdsShowNoticeId = 0;
  std::map<EAdType, std::pair<int, NetLayer::AdData>> mAdDataDictWithAdType;
  std::map<EAdType, AdUnitPtr> mMaxAdUnitDictWithAdType;
  std::map<EAdType, AdUnitPtr> mIsAdUnitDictWithAdType;
  std::map<EAdType, std::vector<AdUnitPtr>> mAdUnitListDictWithAdType;
  std::shared_ptr<NetLayer::BrightmoorWebApi> mModulesWebApi;
  std::shared_ptr<NetLayer::NetworkTimeWebApi> mTimeWebApi;
  std::shared_ptr<IAdPlatform> mAdMobPlatform;
  AdUnitPtr mAppOpenUnit;
  /// Work posted for the manager finds it gone once it is.
  MainThreadGuard guard_;
};

}  // namespace KilnSDK::Ad
