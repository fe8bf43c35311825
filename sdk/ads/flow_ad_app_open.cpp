// The launch's app-open advert through AdMob in the host activity: whether this launch gets one, the
// walk over the app-open modules, and the notice to the loading screen.
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "framework/core/log.h"
#include "framework/core/notice_center.h"
#include "net/services/ab_test_center_web_api.h"
#include "sdk/ads/ab772.h"
#include "sdk/ads/ad_cfg.h"
#include "sdk/ads/ad_prefs.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/admob/admob_platform.h"
#include "sdk/ads/flow_ad_mgr.h"

namespace KilnSDK::Ad {
namespace {

// The advert is shown only while this scene is active; the name must match the scene's.
constexpr const char* kLaunchScene = "Splash";

void Notify(int noticeId) { NoticeCenter::Instance().SentNotification(noticeId, std::string()); }

// The app-open records: the module's values, "0" as the virtual id, "id#" and the unit id as the unit text.
void UploadModuleRecord(const std::string& se, const NetLayer::AdModule& module, const std::string& sr,
                        const std::string& ap) {
  const std::string adId = module.AD_ID();
  FlowAdMgr::Upload(se, adId, sr, module.ad_type, ap, std::to_string(module.module_id), module.ad_source,
                    UnitText(adId));
}

// Reads the parameters when the event fires, so it reports the module whose values were set last.
void UploadUnitRecord(const std::string& se, const std::weak_ptr<AdParams>& unitParams) {
  AdParamsPtr params = unitParams.lock();
  if (!params) return;
  FlowAdMgr::Upload(se, params->AD_UNIT_ID(), "1", params->AdType(), std::to_string(params->VirtualId()),
                    std::to_string(params->ModuleId()), params->AdSource(), UnitText(params->AD_UNIT_ID()));
}

}  // namespace

void FlowAdMgr::LoadAndShowAdMobAppOpenAd(int openAdsShowNoticeId, int needOpenTimes) {
  mOpenAdsShowNoticeId = openAdsShowNoticeId;
  AdPrefs& prefs = AdPrefs::Instance();
  // The count must exceed the threshold: with needOpenTimes 1, a count of 1 sends the notice at
  // once and 2 goes on to load. Removed adverts take the same early way out.
  if (prefs.RemoveAd() || prefs.OpenGameTimes() <= needOpenTimes) {
    Notify(mOpenAdsShowNoticeId);
    return;
  }
  // A list stored by an earlier launch wins; the local configuration is used only when none is
  // stored.
  std::optional<NetLayer::AdData> data =
      prefs.HasLastAppOpenAdData() ? std::optional(prefs.AppOpenAdData()) : AdDataCfg::LocalAdData(static_cast<int>(EAdType::AppOpen));
  if (!data) {
    Log::w(TAG, "no app-open modules; no app-open advert");
    return;
  }
  mAdMobPlatform = std::make_shared<AdMobAd::AdMobPlatform>();
  auto params = SDKParams::Create("");
  // The callback may run long after this function returns, so it owns a copy of the module list
  // and checks the guard before touching this object. It is set before Init, which passes the
  // parameters on.
  params->SetSdkInitializedEvent([this, alive = guard_.Alive(), data = *data](const SdkConfigurationPtr&) {
    if (!alive.lock()) return;
    // One unit serves the whole walk; LoadAdMobOpenAd gives it the module's unit id before each
    // load.
    mAppOpenUnit = mAdMobPlatform->InitAd(EAdType::AppOpen, "");
    LoadAdMobOpenAd(mAppOpenUnit, data, 0);
  });
  mAdMobPlatform->Init(params);
}

void FlowAdMgr::LoadAndShowAdMobAppOpenAdWithDefualtAB(NetLayer::ABTestCenterWebApi& abWebApi, int openAdsShowNoticeId) {
  LoadAndShowAdMobAppOpenAdWithDefualtAB(abWebApi.GetLastABDataById(772), openAdsShowNoticeId);
}

void FlowAdMgr::LoadAndShowAdMobAppOpenAdWithDefualtAB(const std::string& lastAb772Answer, int openAdsShowNoticeId) {
  // An empty JSON list selects the default threshold of 1, so adverts start from the second
  // counted launch.
  if (lastAb772Answer == "[]") return LoadAndShowAdMobAppOpenAd(openAdsShowNoticeId, 1);
  const std::vector<AB772> records = AB772::ParseList(lastAb772Answer);
  if (records.empty()) return;
  // Only the first record counts, and its first "open" entry decides. If that entry is switched
  // off, a later "open" entry is not tried. Its ad_finish_show serves as the launch threshold.
  for (const AdConfig& entry : records.front().ad_config) {
    if (entry.ad_type != "open") continue;
    if (entry.ad_switch == "1") LoadAndShowAdMobAppOpenAd(openAdsShowNoticeId, entry.ad_finish_show);
    return;
  }
}

void FlowAdMgr::LoadAdMobOpenAd(const AdUnitPtr& openAd, const NetLayer::AdData& adData, size_t index) {
  // Ends the walk once the last module has failed, and covers an empty list as well.
  if (!openAd || index >= adData.c_module.size()) return;
  const NetLayer::AdModule& module = adData.c_module[index];
  UploadModuleRecord("ad_requst", module, "1", "0");
  AdParamsPtr params = openAd->Params();
  const float requestTime = engine::Time::realtimeSinceStartup();
  auto alive = guard_.Alive();
  // The slots live in the unit's parameters, so they hold the unit and the parameters weakly.
  std::weak_ptr<IAdUnit> weakUnit = openAd;
  std::weak_ptr<AdParams> weakParams = params;
  // The setters overwrite the previous module's values in the shared parameters, and must run
  // before LoadAd, which reads the unit id from them. The load slot takes its own copies of the
  // list and module, since the references may be gone when it runs.
  params->SetAdRevenuePaidEvent([](const AdCallbackPtr&) {})
      .SetAdUnitId(module.AD_ID())
      .SetAdType(module.ad_type)
      .SetAdSource(module.ad_source)
      .SetAdModuleId(module.module_id)
      .SetAdLoadEvent([this, alive, weakUnit, adData, index, module, requestTime](bool ok, const AdCallbackPtr&) {
        AdUnitPtr openAd = weakUnit.lock();
        if (!alive.lock() || !openAd) return;
        if (ok) {
          // Reports the waiting time: a request at 12.5 answered at 14.0 gives 1.5.
          UploadModuleRecord("re_duration", module, "1", GeneralText(engine::Time::realtimeSinceStartup() - requestTime));
          // Loading can outlast the launch scene, and an advert must not appear over a later one.
          if (engine::SceneManager::activeSceneName() == kLaunchScene) {
            // Sent when the load succeeds, before the advert is shown, so it does not mean that a
            // display took place.
            Notify(mOpenAdsShowNoticeId);
            AdParamsPtr shown = openAd->Params();
            shown->SetAdDisplayedEvent([weakShown = std::weak_ptr<AdParams>(shown)](bool displayed, const AdCallbackPtr&) {
              if (displayed) UploadUnitRecord("f000", weakShown);
            });
            openAd->ShowAd(shown);
          } else {
            Log::d(TAG, "the app-open advert loaded after the launch scene; not shown");
          }
        } else {
          // This call replaces the load slot that is now running. That works because
          // AdParams::Call runs a copy outside its lock: the setters do not deadlock, and the
          // captured module stays valid for the record below.
          LoadAdMobOpenAd(openAd, adData, index + 1);
        }
        // After a failure this record follows the next module's request: if module 0 fails and
        // module 1 exists, the order is request 0, request 1, result 0 with "-1".
        UploadModuleRecord("ad_requst_re", module, ok ? "1" : "-1", "0");
      })
      .SetAdClickedEvent([weakParams](const AdCallbackPtr&) { UploadUnitRecord("a000", weakParams); });
  openAd->LoadAd(params);
}

}  // namespace KilnSDK::Ad
