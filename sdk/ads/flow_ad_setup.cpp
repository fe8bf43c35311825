// The waterfall manager's set-up: the record of test 772, the module lists of each advert kind, the
// SDK starts and the units.
#include <algorithm>

#include "framework/core/game_settings.h"
#include "framework/core/log.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/brightmoor_web_api.h"
#include "sdk/ads/ab772.h"
#include "sdk/ads/ad_cfg.h"
#include "sdk/ads/ad_prefs.h"
#include "sdk/ads/answer_gathering.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "sdk/ads/ironsource/is_ad_platform.h"
#include "sdk/ads/max/max_ad_platform.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace KilnSDK::Ad {
namespace {

bool IsMaxSource(int source) { return source == NetLayer::AdSource::applovin || source == NetLayer::AdSource::applovin_ios; }
bool IsIronSourceSource(int source) { return source == NetLayer::AdSource::ironsource; }

// The channel selects the record of test 772; the fixed fallback text keeps that choice possible
// when there is no attribution manager.
std::string BuyChannel() {
  AppsFlyerSDK::AppsFlyerMgr* attribution = AppsFlyerSDK::AppsFlyerMgr::Instance();
  return attribution ? attribution->buyChannel : "unknown_buychannel";
}

}  // namespace

void FlowAdMgr::InitWith772(NetLayer::ABTestCenterWebApi& abTestWebApi,
                            std::shared_ptr<NetLayer::BrightmoorWebApi> storeliteWebApi,
                            std::shared_ptr<NetLayer::NetworkTimeWebApi> timeWebApi, std::function<void(bool)> callback,
                            bool withAppOpenAd, bool loadBanner) {
  InitWith772(abTestWebApi.GetABDataById(772), std::move(storeliteWebApi), std::move(timeWebApi), std::move(callback),
              withAppOpenAd, loadBanner);
}

void FlowAdMgr::InitWith772(const std::string& ab772Answer, std::shared_ptr<NetLayer::BrightmoorWebApi> storeliteWebApi,
                            std::shared_ptr<NetLayer::NetworkTimeWebApi> timeWebApi, std::function<void(bool)> callback,
                            bool withAppOpenAd, bool loadBanner) {
  // Both clients are stored before the answer is parsed, so the network check works even when no
  // record is found and the method returns early.
  mTimeWebApi = std::move(timeWebApi);
  mModulesWebApi = std::move(storeliteWebApi);
  const std::vector<AB772> records = AB772::ParseList(ab772Answer);
  const AB772* record = AB772::Choose(records, BuyChannel());
  if (!record) {
    Log::w(TAG, "test 772 holds no record; adverts are not set up");
    return;
  }
  if (!mModulesWebApi) {
    Log::e(TAG, "no advert-module client; adverts are not set up");
    return;
  }
  GatherModules(*record, std::move(callback), withAppOpenAd, loadBanner);
}

// Requests the module list of each wanted kind at the same time and goes on to InitSDK through the
// shared gathering. The rewarded list is requested whatever the entries of ad_config say, while
// the other kinds depend on the flags and on their own switch.
void FlowAdMgr::GatherModules(const AB772& record, std::function<void(bool)> callback, bool withAppOpenAd,
                              bool loadBanner) {
  auto gathering = std::make_shared<AnswerGathering>();
  gathering->done = [this, alive = guard_.Alive(), callback, withAppOpenAd, loadBanner] {
    if (alive.lock()) InitSDK(callback, withAppOpenAd, loadBanner);
  };
  auto fetch = [this, gathering](EAdType kind, int virtualId) {
    gathering->Asked();
    mModulesWebApi->GetAdsModule(virtualId).Then(
        [this, alive = guard_.Alive(), gathering, kind, virtualId](const NetLayer::AdModuleAnswer& answer) {
          // Answers can arrive after the manager is destroyed, so the alive token is tested before
          // any member is touched.
          if (!alive.lock()) return;
          // A failed service call falls back to the list stored locally for the kind. If that is
          // missing too, the kind gets no entry in the map, and LoadAd later returns for it
          // without starting a pass.
          std::optional<NetLayer::AdData> list = answer.code == 0 ? answer.data : AdDataCfg::LocalAdData(static_cast<int>(kind));
          if (answer.code != 0) Log::w(TAG, "module service failed for " + std::to_string(virtualId) + "; local list");
          if (list) mAdDataDictWithAdType[kind] = {virtualId, std::move(*list)};
          // Counted even when no list was found, because one kind without modules must not hold up
          // the set-up of the others.
          gathering->Answered();
        });
  };
  fetch(EAdType::Reward, record.reward_virtual_id);
  for (const AdConfig& entry : record.ad_config) {
    const EAdType kind = getAdType(entry.ad_type);
    if (kind == EAdType::Banner && !loadBanner) continue;
    if (kind == EAdType::AppOpen && !withAppOpenAd) continue;
    // Pacing is read before the switch is tested, so it takes effect even for an entry whose
    // switch is "0".
    if (kind == EAdType::Interstitial) {
      mInterAdCondition = entry.ad_finish_show;
      mInterAdInterval = entry.ad_split;
      // Starting one interval in the past lets the first interstitial through at once. With a
      // split of 30 and a request 5 seconds after startup, 5 - (-30) = 35 passes the interval
      // test; a start value of 0 would refuse it until second 30.
      mInterAdLastShowTime = -static_cast<float>(entry.ad_split);
    }
    if (entry.ad_switch == "0") continue;
    fetch(kind, entry.ad_virtual_id);
  }
  // Comes after the loop, since the number of lists asked for is known only once the unwanted
  // entries have been skipped.
  gathering->Seal();
}

// Starts just the SDKs that the gathered modules name, so the module lists must be in
// mAdDataDictWithAdType beforehand. One successful start is enough for the manager to count as
// initialized.
void FlowAdMgr::InitSDK(std::function<void(bool)> callBack, bool, bool) {
  bool needMax = false;
  bool needIronSource = false;
  for (const auto& [kind, list] : mAdDataDictWithAdType) {
    for (const NetLayer::AdModule& module : list.second.c_module) {
      needMax = needMax || IsMaxSource(module.ad_source);
      needIronSource = needIronSource || IsIronSourceSource(module.ad_source);
    }
  }
  if (!needMax && !needIronSource) {
    Log::w(TAG, "no module needs an SDK we have");
    if (callBack) callBack(false);
    return;
  }
  struct Starts {
    int pending = 0;
    bool anySucceeded = false;
  };
  auto starts = std::make_shared<Starts>();
  // The full count is set before either start, because StartPlatform can answer before it returns.
  // With both SDKs needed and no IronSource key, the immediate false takes pending from 2 to 1 and
  // waits; a later true from MAX takes it to 0 and the set-up goes ahead.
  starts->pending = (needMax ? 1 : 0) + (needIronSource ? 1 : 0);
  auto outcome = [this, alive = guard_.Alive(), starts, callBack](bool ok) {
    if (!alive.lock()) return;
    starts->anySucceeded = starts->anySucceeded || ok;
    if (--starts->pending > 0) return;
    mInitialized = mInitialized || starts->anySucceeded;
    if (mInitialized) {
      // Units must exist before the loads begin, because TryModule looks them up in the per-SDK
      // maps.
      SetupUnits();
      LoadInterAd();
      LoadRewardAd();
    }
    if (callBack) callBack(mInitialized);
  };
  if (needIronSource) StartPlatform(true, outcome);
  if (needMax) StartPlatform(false, outcome);
}

void FlowAdMgr::StartPlatform(bool ironSource, std::function<void(bool)> outcome) {
  // Once the manager is initialized, a repeated set-up keeps the existing platforms and does not
  // replace them with new ones.
  if (mInitialized) return outcome(true);
  // A reference to the member, so the assignments below store the platform in the manager. That
  // ownership keeps it alive until its start event arrives; the IronSource adapter holds itself
  // only weakly in that event.
  std::shared_ptr<IAdPlatform>& platform = ironSource ? mIronSourcePlatform : mMaxPlatform;
  if (ironSource) {
    platform = std::make_shared<IronSourceAd::IsAdPlatform>();
  } else {
    platform = std::make_shared<AppLovinMax::MaxAdPlatform>();
  }
  if (platform->IsInitialized()) return outcome(true);
  const GameSettings& settings = GameSettings::Get();
  const std::string& key = ironSource ? settings.IronsourceAppKey : settings.AppLovinMaxSdkKey;
  if (key.empty()) {
    Log::e(TAG, std::string(ironSource ? "IronSource" : "MAX") + " has no SDK key in the settings");
    return outcome(false);
  }
  // The start may report on an SDK thread.
  auto params = SDKParams::Create(key);
  // The slot must be in place before Init, which can raise the event at once when the SDK is
  // already started.
  params->SetSdkInitializedEvent(guard_.PostedToMain(std::function<void(SdkConfigurationPtr)>(
      [outcome](const SdkConfigurationPtr& configuration) {
        outcome(configuration && configuration->IsSuccessfullyInitialized());
      })));
  platform->Init(params);
}

// Makes one unit per kind and SDK, shared by all of that SDK's modules for the kind. TryModule
// writes the module's own advert id into the unit's parameters before each load.
void FlowAdMgr::SetupUnits() {
  for (EAdType kind : {EAdType::AppOpen, EAdType::Banner, EAdType::Interstitial, EAdType::Reward}) {
    auto list = mAdDataDictWithAdType.find(kind);
    if (list == mAdDataDictWithAdType.end()) continue;
    if (kind == EAdType::AppOpen) {
      // The app-open list is only stored in the preferences; no MAX or IronSource unit is made for
      // it.
      AdPrefs::Instance().SetAppOpenAdData(list->second.second);
      continue;
    }
    if (mMaxPlatform) mMaxAdUnitDictWithAdType[kind] = mMaxPlatform->InitAd(kind, "");
    if (mIronSourcePlatform) mIsAdUnitDictWithAdType[kind] = mIronSourcePlatform->InitAd(kind, "");
  }
}

}  // namespace KilnSDK::Ad
