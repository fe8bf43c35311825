/*
 * Runs one advert unit per kind on a single MAX platform. InitWith772 turns a test record into one
 * module per kind; once the answers are gathered, InitSDK starts the platform, whose start event
 * creates the units and then begins the loads. The maps keyed by kind join these stages:
 * InitAdUnit needs a module, and LoadAd needs both a module and a unit. A show first fills the
 * event slots of the unit's parameters, which carry the display, click and revenue reports.
 * Callbacks that use the manager go through guard_ or check its Alive() token.
 */
#include "sdk/ads/ad_mgr.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "framework/core/config_mgr.h"
#include "framework/core/log.h"
#include "framework/core/notice_center.h"
#include "framework/ui/view_routines.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/brightmoor_web_api.h"
#include "sdk/ads/ab772.h"
#include "sdk/ads/ad_cfg.h"
#include "sdk/ads/debugger_key.h"
#include "sdk/ads/ad_prefs.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/answer_gathering.h"
#include "sdk/ads/max/max_ad_platform.h"
#include "sdk/ads/show_slots.h"

namespace KilnSDK::Ad {
namespace {

constexpr const char* kPlatformName = "appLovin";

// Only the first module of a list counts. A missing or empty list gives none, and the callers then
// leave the module stored for that kind as it was.
std::optional<NetLayer::AdModule> FirstModule(const std::optional<NetLayer::AdData>& data) {
  if (!data || data->c_module.empty()) return std::nullopt;
  return data->c_module.front();
}

}  // namespace

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

// The app-open conditions in GatherModules and LoadAndShowAppOpenAd read this count, so the launch
// has to be counted before either of them runs.
void AdMgr::Init() { AdPrefs::Instance().SetOpenGameTimes(AdPrefs::Instance().OpenGameTimes() + 1); }

engine::RoutineHandle AdMgr::ExecuteAction(float delay, std::function<void()> action) {
  return ViewRoutines::WaitForSeconds(delay, std::move(action));
}

engine::Routine AdMgr::DebugRoutine() {
  // The platform is passed as a function, not as a pointer, because it may still be null now and
  // is created or replaced by a later SDK start.
  return OpenDebuggerOnBackKey(guard_.Alive(), [this] { return mAdPlatform.get(); });
}

engine::RoutineHandle AdMgr::StartTimeout(float seconds, std::function<void()> action) {
  return ViewRoutines::WaitForRealSeconds(seconds, std::move(action));
}

void AdMgr::Upload(const std::string& se, const std::string& pt, const std::string& sr, int ad, const std::string& ap,
                   const std::string& ac, int sa, const std::string& at) {
  UploadAdRecord(se, pt, sr, ad, ap, ac, sa, at);
}

void AdMgr::SendRevenueEvent(const IAdCallback& callback) {
  // The qualified name is needed: inside the class the one-argument member hides the namespace
  // function of the same name.
  KilnSDK::Ad::SendRevenueEvent(callback, kPlatformName);
  for (const auto& [name, value] : AppsFlyerRevenueValues(callback, kPlatformName)) {
    Log::d(TAG, "AppsFlyer " + name + " = " + value);
  }
}

// The pointer leads into the map, and a later answer for the same kind overwrites the module
// behind it. Code that runs after the call, such as the load callback, must therefore keep a copy.
const NetLayer::AdModule* AdMgr::ModuleOf(EAdType kind) const {
  auto found = mAdModuleDictWithAdType.find(kind);
  return found == mAdModuleDictWithAdType.end() ? nullptr : &found->second;
}

AdUnitPtr AdMgr::UnitOf(EAdType kind) const {
  auto found = mAdUnitDictWithAdType.find(kind);
  return found == mAdUnitDictWithAdType.end() ? nullptr : found->second;
}

// Set-up.

void AdMgr::InitWith772(NetLayer::ABTestCenterWebApi& abTestWebApi, NetLayer::BrightmoorWebApi& storeliteWebApi,
                        std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) {
  InitWith772(abTestWebApi.GetABDataById(772), storeliteWebApi, std::move(callBack), withAppOpenAd, loadBanner);
}

void AdMgr::InitWith772(const std::string& ab772Answer, NetLayer::BrightmoorWebApi& storeliteWebApi,
                        std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) {
  // This vector ends with the call. GatherModules may take a reference to its first record because
  // it reads the record only before returning; its callbacks capture copies of the values they
  // need.
  const std::vector<AB772> records = AB772::ParseList(ab772Answer);
  if (records.empty()) {
    Log::w(TAG, "test 772 holds no record; adverts are not set up");
    return;
  }
  GatherModules(records.front(), storeliteWebApi, std::move(callBack), withAppOpenAd, loadBanner);
}

void AdMgr::GatherModules(const AB772& record, NetLayer::BrightmoorWebApi& modules, std::function<void(bool)> callBack,
                          bool withAppOpenAd, bool loadBanner) {
  // The gathering is shared by the callbacks of all requests, so it outlives this call. Its done
  // function goes on to InitSDK, which finds the collected modules in mAdModuleDictWithAdType.
  auto gathering = std::make_shared<AnswerGathering>();
  gathering->done = guard_.WhileAlive([this, callBack, withAppOpenAd, loadBanner] {
    InitSDK(callBack, withAppOpenAd, loadBanner);
  });
  auto fetch = [this, &modules, gathering](EAdType kind, int virtualId) {
    // Counted before the request goes out, so that the matching Answered() cannot come first.
    gathering->Asked();
    modules.GetAdsModule(virtualId).Then([this, alive = guard_.Alive(), gathering, kind](const NetLayer::AdModuleAnswer& answer) {
      if (!alive.lock()) return;
      std::optional<NetLayer::AdModule> module;
      // Any code but 0 is a failure: app-open then takes the module saved from an earlier answer,
      // and other kinds, or app-open without a saved one, take the local table. Code 0 with an
      // empty list gets no fallback.
      if (answer.code == 0) {
        module = FirstModule(answer.data);
        if (module && kind == EAdType::AppOpen) AdPrefs::Instance().SetAppOpenAdModule(*module);
      } else if (kind == EAdType::AppOpen && AdPrefs::Instance().HasLastAppOpenAdModule()) {
        module = AdPrefs::Instance().AppOpenAdModule();
      } else {
        module = FirstModule(AdDataCfg::LocalAdData(static_cast<int>(kind)));
      }
      if (module) mAdModuleDictWithAdType[kind] = *module;
      // Runs with or without a module, so a kind that yields nothing still balances its Asked().
      gathering->Answered();
    });
  };
  mVirtualIdDictWithAdType[EAdType::Reward] = record.reward_virtual_id;
  fetch(EAdType::Reward, record.reward_virtual_id);
  // Entries stand for the kinds by position, whatever their ad_type says.
  for (size_t i = 0; i < record.ad_config.size() && i <= static_cast<size_t>(EAdType::Reward); ++i) {
    const AdConfig& entry = record.ad_config[i];
    const auto kind = static_cast<EAdType>(i);
    if (kind == EAdType::Banner && !loadBanner) continue;
    // App-open needs the caller's wish, the switch at exactly "1" and a launch count above
    // ad_finish_show: with 3 there, the third launch is skipped and the fourth passes.
    if (kind == EAdType::AppOpen &&
        !(withAppOpenAd && entry.ad_switch == "1" && entry.ad_finish_show < AdPrefs::Instance().OpenGameTimes())) {
      continue;
    }
    if (kind == EAdType::Interstitial) {
      mInterAdCondition = entry.ad_finish_show;
      mInterAdInterval = entry.ad_split;
      // Starting one interval in the past lets the first interstitial pass the interval check at
      // once. With a split of 30 and a request 5 seconds after start, 5 - (-30) = 35, which is not
      // below 30.
      mInterAdLastShowTime = -static_cast<float>(entry.ad_split);
    }
    // The virtual id is kept even for a kind that is switched off. What holds such a kind back is
    // the module, which is not requested when the switch is "0".
    mVirtualIdDictWithAdType[kind] = entry.ad_virtual_id;
    if (entry.ad_switch != "0") fetch(kind, entry.ad_virtual_id);
  }
  // Comes after the loop, when no further request can be added.
  gathering->Seal();
}

bool AdMgr::IsInitialized() const { return mAdPlatform && mAdPlatform->IsInitialized(); }

void AdMgr::InitSDK(std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) {
  // A running platform is kept. Units are created only for kinds that have a module but no unit
  // yet, and a load returns early where an advert is already waiting.
  if (IsInitialized()) {
    InitAllAdUnit();
    LoadInterAd();
    LoadRewardAd();
    return;
  }
  std::shared_ptr<AdCfg> row = ConfigMgr::Instance().GetConfig<AdCfg>(1);
  if (!row) {
    Log::e(TAG, "no SDK key row; MAX is not started");
    return;
  }
  mAdPlatform = std::make_shared<AppLovinMax::MaxAdPlatform>();
  auto params = SDKParams::Create(row->SDK_KEY());
  // The slot is filled before Init, because the start event can follow at once when the SDK
  // already runs.
  params->SetSdkInitializedEvent(guard_.PostedToMain(std::function<void(SdkConfigurationPtr)>(
      [this, callBack, withAppOpenAd, loadBanner](const SdkConfigurationPtr& configuration) {
        const bool ok = configuration && configuration->IsSuccessfullyInitialized();
        if (ok) {
          // Units come first: LoadAd returns without doing anything for a kind that has none.
          InitAllAdUnit();
          if (withAppOpenAd && ModuleOf(EAdType::AppOpen)) LoadAndShowAppOpenAd();
          if (loadBanner && ModuleOf(EAdType::Banner)) LoadBannerAd();
          LoadInterAd();
          LoadRewardAd();
        }
        if (callBack) callBack(ok);
      })));
  mAdPlatform->Init(params);
}

void AdMgr::InitAllAdUnit() {
  InitAdUnit(EAdType::Banner);
  InitAdUnit(EAdType::Interstitial);
  InitAdUnit(EAdType::Reward);
}

void AdMgr::InitAdUnit(EAdType adType) {
  if (!mAdPlatform) return;
  if (adType == EAdType::AppOpen) {
    // For app-open the local row is only the fallback; a module saved from an earlier answer
    // replaces it. try_emplace then leaves an id or module stored earlier in this run untouched,
    // and an unknown virtual id becomes 0.
    std::optional<NetLayer::AdModule> module = FirstModule(AdDataCfg::LocalAdData(static_cast<int>(EAdType::AppOpen)));
    if (AdPrefs::Instance().HasLastAppOpenAdModule()) module = AdPrefs::Instance().AppOpenAdModule();
    if (!module) return;
    mVirtualIdDictWithAdType.try_emplace(EAdType::AppOpen, 0);
    mAdModuleDictWithAdType.try_emplace(EAdType::AppOpen, *module);
    if (!UnitOf(EAdType::AppOpen)) {
      if (AdUnitPtr unit = mAdPlatform->InitAd(EAdType::AppOpen, module->AD_ID())) mAdUnitDictWithAdType[adType] = unit;
    }
    return;
  }
  const NetLayer::AdModule* module = ModuleOf(adType);
  // A kind keeps its first unit. A module that changes later needs no new one, since LoadAd writes
  // the current unit id into the unit's parameters before each load.
  if (!module || module->AD_ID().empty() || UnitOf(adType)) return;
  if (AdUnitPtr unit = mAdPlatform->InitAd(adType, module->AD_ID())) mAdUnitDictWithAdType[adType] = unit;
}

// Loads.

void AdMgr::LoadAd(EAdType adType, std::function<void(bool)> action, float timeout) {
  AdUnitPtr unit = UnitOf(adType);
  const NetLayer::AdModule* found = ModuleOf(adType);
  // On this return and the next one action is not called, so the retry loops of LoadInterAd and
  // LoadRewardAd rest until another request. An advert that is already waiting is not loaded over.
  if (!IsInitialized() || !unit || !found || unit->IsAdReady(nullptr)) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::w(TAG, "no network; the load waits for a later request");
    return;
  }
  // Shared by the timer and the load callback so that action runs at most once. With a timeout of
  // 12, the timer answers false at 12 seconds; an advert arriving at 15 is only reported, not
  // answered again.
  struct Attempt {
    bool timedOut = false;
    float requestTime = 0;
    engine::RoutineHandle timer;
  };
  auto attempt = std::make_shared<Attempt>();
  auto answer = [action](bool ok) {
    if (action) action(ok);
  };
  // A timeout of 0 starts no timer, so only the platform's answer ends the attempt.
  if (timeout > 0) {
    attempt->timer = StartTimeout(timeout, guard_.WhileAlive([attempt, answer] {
      attempt->timedOut = true;
      answer(false);
    }));
  }
  // Copied because the callback runs later, when the map entry may already hold another module;
  // the reports must name the one that was requested.
  const NetLayer::AdModule module = *found;
  const int virtualId = mVirtualIdDictWithAdType[adType];
  const std::string adId = module.AD_ID();
  // The unit is reused for its kind, so its parameters must carry this module's data before the
  // platform loads the current unit id.
  unit->Params()->SetAdUnitId(adId).SetVirtualId(virtualId).SetAdSource(module.ad_source).SetAdType(module.ad_type)
      .SetAdModuleId(module.module_id);
  Upload("ad_requst", adId, "1", module.ad_type, std::to_string(virtualId), std::to_string(module.module_id),
         module.ad_source, UnitText(adId));
  attempt->requestTime = engine::Time::realtimeSinceStartup();
  mAdPlatform->LoadAd(unit, guard_.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
                                [attempt, answer, module, virtualId, adId](bool ok, const AdCallbackPtr& payload) {
                                  const double revenue = payload ? payload->Revenue() : 0;
                                  const std::string moduleId = std::to_string(module.module_id);
                                  // The duration is reported only for a load that succeeded in
                                  // time. It takes the place that holds the virtual id in the
                                  // other two reports: a request at 40.0 answered at 42.5 gives
                                  // 2.5 seconds.
                                  if (ok && !attempt->timedOut) {
                                    const float seconds = engine::Time::realtimeSinceStartup() - attempt->requestTime;
                                    Upload("re_duration", adId, "1", module.ad_type, GeneralText(seconds), moduleId,
                                           module.ad_source, UnitText(adId, revenue));
                                  }
                                  // The result is "-2" after a timeout, even if the advert did
                                  // load, "1" for success and "-1" for failure. Revenue is added
                                  // only to a success in time.
                                  Upload("ad_requst_re", adId, attempt->timedOut ? "-2" : ok ? "1" : "-1",
                                         module.ad_type, std::to_string(virtualId), moduleId, module.ad_source,
                                         ok && !attempt->timedOut ? UnitText(adId, revenue) : UnitText(adId));
                                  if (attempt->timedOut) return;
                                  // Stopped before answering; a timer left running would later
                                  // call action a second time with false.
                                  ViewRoutines::Stop(attempt->timer);
                                  answer(ok);
                                })));
}

void AdMgr::LoadInterAd() {
  LoadAd(EAdType::Interstitial, [this, alive = guard_.Alive()](bool ok) {
    // Each failure schedules one new attempt a second later. The token is checked first because
    // guard_ is itself a member and must not be read once the manager is gone.
    if (!ok && alive.lock()) ExecuteAction(1, guard_.WhileAlive([this] { LoadInterAd(); }));
  }, 0);
}

void AdMgr::LoadRewardAd() {
  LoadAd(EAdType::Reward, [this, alive = guard_.Alive()](bool ok) {
    if (!ok && alive.lock()) ExecuteAction(1, guard_.WhileAlive([this] { LoadRewardAd(); }));
  }, 0);
}

// Interstitials.

bool AdMgr::IsInterAdReady() {
  AdUnitPtr unit = UnitOf(EAdType::Interstitial);
  return unit && unit->IsAdReady(nullptr);
}

void AdMgr::ShowInterAdWithLevel(int currentLevel, std::function<void(bool)> action) {
  auto answer = [action](bool ok) {
    if (action) action(ok);
  };
  // The level must be above the condition: with 5, level 5 is refused and level 6 passes. The
  // interval check below allows equality: with 30 and a last show at 100, 129 is refused and 130
  // passes.
  if (!IsInterAdReady() || mInterAdCondition >= currentLevel) return answer(false);
  const float now = engine::Time::realtimeSinceStartup();
  if (now - mInterAdLastShowTime < static_cast<float>(mInterAdInterval)) return answer(false);
  mInterAdLastShowTime = now;
  ShowInterAd(std::move(action));
}

void AdMgr::ShowInterAd(std::function<void(bool)> action) {
  AdUnitPtr unit = UnitOf(EAdType::Interstitial);
  if (!unit || !unit->IsAdReady(nullptr)) return;
  AdParamsPtr params = unit->Params();
  // The slot is stored inside these parameters, so a strong pointer captured in it would form a
  // cycle and keep them alive for good.
  std::weak_ptr<AdParams> weak = params;
  params->SetAdDisplayedEvent(guard_.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
      [weak, action](bool shown, const AdCallbackPtr& payload) {
        if (shown) UploadDisplayRecord("f000", weak, payload);
        if (action) action(shown);
      })));
  SetShowEndSlots(params, guard_, [this] { LoadInterAd(); }, &AdMgr::SendRevenueEvent);
  unit->ShowAd(params);
}

// Rewarded adverts.

bool AdMgr::IsRewardAdReady() {
  AdUnitPtr unit = UnitOf(EAdType::Reward);
  return unit && unit->IsAdReady(nullptr);
}

void AdMgr::ShowRewardAd(std::function<void(bool)> action) {
  auto answer = [action](bool ok) {
    if (action) action(ok);
  };
  AdUnitPtr unit = UnitOf(EAdType::Reward);
  // The reward slot exists only on RewardAdParams. A missing unit and parameters of another type
  // both end as null here and are answered with false.
  auto params = unit ? std::dynamic_pointer_cast<RewardAdParams>(unit->Params()) : nullptr;
  if (!IsRewardAdReady() || !params) return answer(false);
  SetRewardShowSlots(params, guard_, answer, [this] { LoadRewardAd(); }, &AdMgr::SendRevenueEvent);
  if (unit->IsAdReady(nullptr)) unit->ShowAd(params);
}

void AdMgr::ShowRewardAd(std::function<void(bool)> action, bool resetInterAdCD) {
  ShowRewardAd([this, alive = guard_.Alive(), action, resetInterAdCD](bool ok) {
    // Moves the start of the interstitial interval to now: with an interval of 30, a reward at 200
    // holds interstitials back until 230. The caller's action still runs if the manager is gone.
    if (ok && resetInterAdCD && alive.lock()) mInterAdLastShowTime = engine::Time::realtimeSinceStartup();
    if (action) action(ok);
  });
}

// Banner.

void AdMgr::LoadBannerAd() {
  LoadAd(EAdType::Banner, [this, alive = guard_.Alive()](bool ok) {
    if (!ok || !alive.lock()) return;
    AdUnitPtr unit = UnitOf(EAdType::Banner);
    // The wish is read when the load finishes, not when it starts, so a banner turned off in the
    // meantime stays hidden.
    if (mBannerDisplay && unit) unit->ShowBanner();
  }, 0);
}

void AdMgr::TurnBanner(bool display) {
  if (display == mBannerDisplay) return;
  // The wish is stored even when no unit exists yet; LoadBannerAd reads it once a banner has
  // loaded.
  mBannerDisplay = display;
  AdUnitPtr unit = UnitOf(EAdType::Banner);
  if (!unit) return;
  if (!display) return unit->HideBanner();
  // A banner's revenue stands for its display; its revenue is not reported.
  AdParamsPtr params = unit->Params();
  std::weak_ptr<AdParams> weak = params;
  params->SetAdRevenuePaidEvent(guard_.PostedToMain(std::function<void(AdCallbackPtr)>(
      [weak](const AdCallbackPtr& payload) { UploadDisplayRecord("f000", weak, payload); })));
  params->SetAdClickedEvent(guard_.PostedToMain(std::function<void(AdCallbackPtr)>(
      [weak](const AdCallbackPtr& payload) { UploadDisplayRecord("a000", weak, payload); })));
  unit->ShowBanner();
}

// App-open.

void AdMgr::InitSDKWtihAppOpenAd(int openAdsShowNoticeId) {
  // Stored before the start, because LoadAndShowAppOpenAd reads it from the start event.
  mOpenAdsShowNoticeId = openAdsShowNoticeId;
  std::shared_ptr<AdCfg> row = ConfigMgr::Instance().GetConfig<AdCfg>(1);
  if (!row) return Log::e(TAG, "no SDK key row; MAX is not started");
  mAdPlatform = std::make_shared<AppLovinMax::MaxAdPlatform>();
  auto params = SDKParams::Create(row->SDK_KEY());
  params->SetSdkInitializedEvent(guard_.PostedToMain(std::function<void(SdkConfigurationPtr)>(
      [this](const SdkConfigurationPtr& configuration) {
        if (!configuration || !configuration->IsSuccessfullyInitialized()) return;
        InitAdUnit(EAdType::AppOpen);
        LoadAndShowAppOpenAd();
      })));
  mAdPlatform->Init(params);
}

void AdMgr::LoadAndShowAppOpenAd() {
  // Below two counted launches no advert is requested, and the notice goes out at once so that its
  // listeners need not wait for a display.
  if (AdPrefs::Instance().OpenGameTimes() < 2) {
    NoticeCenter::Instance().SentNotification(mOpenAdsShowNoticeId, std::string());
    return;
  }
  LoadAd(EAdType::AppOpen, [this, alive = guard_.Alive()](bool ok) {
    AdUnitPtr unit = alive.lock() ? UnitOf(EAdType::AppOpen) : nullptr;
    // The load can take seconds, so the scene is checked on its answer: an advert that arrives
    // after the splash scene has been left is not shown.
    if (!ok || !unit || engine::SceneManager::activeSceneName() != "Splash") return;
    AdParamsPtr params = unit->Params();
    std::weak_ptr<AdParams> weak = params;
    // Copied so that the display callback can send the notice without reading the manager.
    const int noticeId = mOpenAdsShowNoticeId;
    params->SetAdDisplayedEvent(guard_.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
        [weak, noticeId](bool shown, const AdCallbackPtr& payload) {
          if (!shown) return;
          NoticeCenter::Instance().SentNotification(noticeId, std::string());
          UploadDisplayRecord("f000", weak, payload);
        })));
    params->SetAdClickedEvent(guard_.PostedToMain(std::function<void(AdCallbackPtr)>(
        [weak](const AdCallbackPtr& payload) { UploadDisplayRecord("a000", weak, payload); })));
    // This slot and the revenue slot below capture nothing of the manager, so they need no guard
    // for its lifetime.
    params->SetAdHiddenEvent([](const AdCallbackPtr&) { Log::d(TAG, "the app-open advert closed"); });
    params->SetAdRevenuePaidEvent([](const AdCallbackPtr& payload) {
      if (payload) SendRevenueEvent(*payload);
    });
    unit->ShowAd(params);
  }, APP_OPEN_TIMEOUT);
}

}  // namespace KilnSDK::Ad
