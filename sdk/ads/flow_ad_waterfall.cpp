// The waterfall: a kind's modules tried one after the other in server order, each with a time limit.
#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "framework/core/log.h"
#include "framework/ui/view_routines.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/flow_ad_mgr.h"

namespace KilnSDK::Ad {

/// One pass over a kind's modules.
struct FlowAdMgr::Pass {
  EAdType kind;
  // A sorted copy, so a pass under way is not disturbed if the manager's list is replaced.
  std::vector<NetLayer::AdModule> modules;
  size_t index = 0;
  std::function<void(bool)> action;
  // Real-time seconds for each module; zero or less means no time limit.
  float timeout = 0;
};

/// One module's load within a pass.
struct FlowAdMgr::Attempt {
  // Copied so that a late answer is reported under its own module, even when the pass has moved on
  // and the shared unit's parameters already name the next one.
  NetLayer::AdModule module;
  int virtualId = 0;
  float requestTime = 0;
  bool timedOut = false;
  // Set by whichever comes first, the timer or the SDK's answer; the later one must not move the
  // pass again.
  bool finished = false;
  engine::RoutineHandle timer;
};

void FlowAdMgr::LoadInterAd() {
  LoadAd(EAdType::Interstitial, [this, alive = guard_.Alive()](bool ok) {
    // A failed pass leads to a new one after a second. A successful pass schedules nothing; the
    // next load comes from the show slots.
    if (!ok) ExecuteAction(1, [this, alive] {
        if (alive.lock()) LoadInterAd();
      });
  }, SINGLE_AD_TIMEOUT);
}

void FlowAdMgr::LoadRewardAd() {
  LoadAd(EAdType::Reward, [this, alive = guard_.Alive()](bool ok) {
    if (!ok) ExecuteAction(1, [this, alive] {
        if (alive.lock()) LoadRewardAd();
      });
  }, SINGLE_AD_TIMEOUT);
}

void FlowAdMgr::LoadAd(EAdType kind, std::function<void(bool)> action, float timeout) {
  // Returns without calling the action, so no retry loop starts beside an advert that is already
  // waiting.
  if (!mInitialized || CheckAdReady(kind)) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::w(TAG, "FlowAdMgr: 当前网络不可用！！！");
    // Being offline counts as a failed pass, which makes LoadInterAd and LoadRewardAd check again
    // every second until the network is back.
    if (action) action(false);
    return;
  }
  auto list = mAdDataDictWithAdType.find(kind);
  // An empty list must stop here, as TryModule reads modules[index] without a range test.
  if (list == mAdDataDictWithAdType.end() || list->second.second.c_module.empty()) return;
  auto pass = std::make_shared<Pass>();
  pass->kind = kind;
  pass->modules = list->second.second.c_module;
  // Modules with equal sort values keep the order the server sent them in: A(2), B(1), C(1)
  // becomes B, C, A.
  std::stable_sort(pass->modules.begin(), pass->modules.end(),
                   [](const NetLayer::AdModule& a, const NetLayer::AdModule& b) { return a.sort < b.sort; });
  pass->action = std::move(action);
  pass->timeout = timeout;
  TryModule(pass);
}

void FlowAdMgr::TryModule(const std::shared_ptr<Pass>& pass) {
  // An earlier module that answered after its time limit may have delivered an advert meanwhile;
  // the pass then ends as a success and asks no further module.
  if (CheckAdReady(pass->kind)) {
    if (pass->action) pass->action(true);
    return;
  }
  const NetLayer::AdModule& module = pass->modules[pass->index];
  // Creates the kind's list even before anything has loaded, so that a show request finding no
  // advert reaches the network check and is not turned away as an unknown kind.
  mAdUnitListDictWithAdType.try_emplace(pass->kind);
  AdUnitPtr unit;
  IAdPlatform* platform = nullptr;
  const auto& units = module.ad_source == NetLayer::AdSource::ironsource ? mIsAdUnitDictWithAdType : mMaxAdUnitDictWithAdType;
  if (module.ad_source == NetLayer::AdSource::applovin || module.ad_source == NetLayer::AdSource::applovin_ios ||
      module.ad_source == NetLayer::AdSource::ironsource) {
    auto found = units.find(pass->kind);
    if (found != units.end()) unit = found->second;
    platform = module.ad_source == NetLayer::AdSource::ironsource ? mIronSourcePlatform.get() : mMaxPlatform.get();
  }
  if (!unit || !platform) {
    Log::w(TAG, "no unit serves module " + std::to_string(module.module_id) + "; the pass ends");
    return;
  }
  auto attempt = std::make_shared<Attempt>();
  attempt->module = module;
  attempt->virtualId = mAdDataDictWithAdType[pass->kind].first;
  if (pass->timeout > 0) {
    attempt->timer = StartTimeout(pass->timeout, [this, alive = guard_.Alive(), pass, attempt] {
      // The timer only ends the wait. The SDK's load goes on, and its late answer still reaches
      // the slot below.
      if (!alive.lock() || attempt->finished) return;
      attempt->timedOut = true;
      attempt->finished = true;
      FinishAttempt(pass, false);
    });
  }
  const std::string adId = module.AD_ID();
  AdParamsPtr params = unit->Params();
  params->SetAdUnitId(adId).SetVirtualId(attempt->virtualId).SetAdSource(module.ad_source).SetAdType(module.ad_type)
      .SetAdModuleId(module.module_id);
  Upload("ad_requst", adId, "1", module.ad_type, std::to_string(attempt->virtualId), std::to_string(module.module_id),
         module.ad_source, UnitText(adId));
  attempt->requestTime = engine::Time::realtimeSinceStartup();
  // The load slot lives in the unit's parameters, so it holds the unit weakly.
  platform->LoadAd(unit, guard_.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
                             [this, pass, attempt, weak = std::weak_ptr<IAdUnit>(unit)](bool ok, const AdCallbackPtr& payload) {
                               AdUnitPtr unit = weak.lock();
                               if (ok && unit) {
                                 std::vector<AdUnitPtr>& ready = mAdUnitListDictWithAdType[pass->kind];
                                 // The modules of one SDK share a unit, so a late answer and a
                                 // timely one can both deliver the same pointer. A second entry
                                 // would stay behind after TakeReadyUnit has removed the first.
                                 if (std::find(ready.begin(), ready.end(), unit) == ready.end()) ready.push_back(unit);
                               }
                               OnModuleLoaded(pass, attempt, ok, payload);
                             })));
}

// Reports every answer, but moves the pass on only for the first outcome of the attempt. If a
// module loads after 7 seconds with a limit of 5, its duration is uploaded and the result is
// reported as "-2", while the pass was already moved on by the timer.
void FlowAdMgr::OnModuleLoaded(const std::shared_ptr<Pass>& pass, const std::shared_ptr<Attempt>& attempt, bool ok,
                               const AdCallbackPtr& payload) {
  const NetLayer::AdModule& module = attempt->module;
  const std::string adId = module.AD_ID();
  const std::string moduleId = std::to_string(module.module_id);
  const double revenue = payload ? payload->Revenue() : 0;
  if (ok) {
    const float seconds = engine::Time::realtimeSinceStartup() - attempt->requestTime;
    Upload("re_duration", adId, "1", module.ad_type, GeneralText(seconds), moduleId, module.ad_source,
           UnitText(adId, revenue));
  }
  Upload("ad_requst_re", adId, attempt->timedOut ? "-2" : ok ? "1" : "-1", module.ad_type,
         std::to_string(attempt->virtualId), moduleId, module.ad_source,
         ok ? UnitText(adId, revenue) : UnitText(adId));
  if (attempt->finished) return;
  attempt->finished = true;
  ViewRoutines::Stop(attempt->timer);
  FinishAttempt(pass, ok);
}

void FlowAdMgr::FinishAttempt(const std::shared_ptr<Pass>& pass, bool ok) {
  if (ok) {
    if (pass->action) pass->action(true);
    return;
  }
  // With three modules, the failures at index 0 and 1 lead to the next module; the third makes the
  // index 3, which ends the pass with false.
  if (++pass->index >= pass->modules.size()) {
    if (pass->action) pass->action(false);
    return;
  }
  TryModule(pass);
}

}  // namespace KilnSDK::Ad
