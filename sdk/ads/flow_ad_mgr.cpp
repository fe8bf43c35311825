/*
 * Decides whether a loaded advert may be shown, shows it, and wraps the timers, reports and
 * network check used by the rest of the manager. A show request takes a ready unit out of
 * mAdUnitListDictWithAdType, sets event slots on the unit's parameters and only then calls ShowAd.
 * The reload callbacks given to those slots start the next load, and a successful load puts a unit
 * back in the same list. Requests made before any load has been tried find no list for their kind
 * and are answered false.
 */
#include "sdk/ads/flow_ad_mgr.h"

#include "engine/core/time.h"
#include "framework/core/log.h"
#include "framework/core/main_looper.h"
#include "framework/ui/view_routines.h"
#include "net/services/network_time_web_api.h"
#include "sdk/ads/ad_prefs.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/debugger_key.h"
#include "sdk/ads/show_slots.h"

namespace KilnSDK::Ad {

FlowAdMgr::FlowAdMgr() = default;
FlowAdMgr::~FlowAdMgr() = default;

void FlowAdMgr::Init() { AdPrefs::Instance().SetOpenGameTimes(AdPrefs::Instance().OpenGameTimes() + 1); }

// Any text other than "open" and "banner" counts as an interstitial, "reward" included. The
// rewarded list does not pass through here; GatherModules asks for it by its own id.
EAdType FlowAdMgr::getAdType(const std::string& ad_type) {
  if (ad_type == "open") return EAdType::AppOpen;
  if (ad_type == "banner") return EAdType::Banner;
  return EAdType::Interstitial;
}

engine::RoutineHandle FlowAdMgr::ExecuteAction(float delay, std::function<void()> action) {
  return ViewRoutines::WaitForSeconds(delay, std::move(action));
}

engine::RoutineHandle FlowAdMgr::ExecuteActionEndOfFrame(std::function<void()> action) {
  return ViewRoutines::WaitForFrame(std::move(action));
}

engine::Routine FlowAdMgr::DebugRoutine() {
  return OpenDebuggerOnBackKey(guard_.Alive(), [this] { return mMaxPlatform.get(); });
}

engine::RoutineHandle FlowAdMgr::StartTimeout(float seconds, std::function<void()> action) {
  return ViewRoutines::WaitForRealSeconds(seconds, std::move(action));
}

void FlowAdMgr::CheckNetWork(std::function<void(bool)> callback) {
  // Without a client the callback is not called at all, so a caller must not wait for it. An empty
  // callback is fine: the show methods pass nullptr because they need no answer.
  if (!mTimeWebApi) return;
  mTimeWebApi->GetLocalTime(CheckNetWorkIndicator, 0, CheckNetWorkInterrupt)
      .Then([callback](const NetLayer::NetworkTime& time) {
        if (callback) callback(time.ok);
      });
}

void FlowAdMgr::Upload(const std::string& se, const std::string& pt, const std::string& sr, int ad,
                       const std::string& ap, const std::string& ac, int sa, const std::string& at) {
  UploadAdRecord(se, pt, sr, ad, ap, ac, sa, at);
}

void FlowAdMgr::SendRevenueEvent(const IAdCallback& callback) { KilnSDK::Ad::SendRevenueEvent(callback); }

// Asks each listed unit afresh, because being in the list records a past load and not that the
// advert can still be shown.
bool FlowAdMgr::CheckAdReady(EAdType kind) {
  auto list = mAdUnitListDictWithAdType.find(kind);
  if (list == mAdUnitListDictWithAdType.end()) return false;
  for (const AdUnitPtr& unit : list->second) {
    if (unit->IsAdReady(nullptr)) return true;
  }
  return false;
}

AdUnitPtr FlowAdMgr::TakeReadyUnit(EAdType kind) {
  // Indexing creates an empty list for a kind not seen before, so callers that tell "no list" from
  // "no ready unit" must test contains() first, as both show methods do.
  std::vector<AdUnitPtr>& list = mAdUnitListDictWithAdType[kind];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->IsAdReady(nullptr)) {
      // The pointer is copied before erase destroys the list's own one. With the unit gone from
      // the list, LoadAd no longer sees this advert as ready and can start a new pass.
      AdUnitPtr unit = *it;
      list.erase(it);
      return unit;
    }
  }
  return nullptr;
}

void FlowAdMgr::ShowInterAdWithLevel(int currentLevel, std::function<void(bool)> action) {
  ShowInterAdWithLevel(currentLevel, std::function<void(bool, InterCallBackCode)>([action](bool ok, InterCallBackCode) {
                         if (action) action(ok);
                       }));
}

void FlowAdMgr::ShowInterAdWithLevel(int currentLevel, std::function<void(bool, InterCallBackCode)> action) {
  auto answer = [action](bool ok, InterCallBackCode code) {
    if (action) action(ok, code);
  };
  if (!CheckAdReady(EAdType::Interstitial)) return answer(false, InterCallBackCode::NoAdReady);
  // The level must be above the condition, not equal to it: with a condition of 3, level 3 is
  // refused and level 4 is the first to pass.
  if (mInterAdCondition >= currentLevel) return answer(false, InterCallBackCode::NoAdCondition);
  const float now = engine::Time::realtimeSinceStartup();
  // With an interval of 30 and a last attempt at 100 seconds, a request at 129 is refused and one
  // at 130 passes.
  if (now - mInterAdLastShowTime < static_cast<float>(mInterAdInterval)) {
    return answer(false, InterCallBackCode::NoAdInterval);
  }
  // Set before the show is tried, so an attempt that ends in NoAdConfig also starts a new
  // interval. The three refusals above leave the time unchanged.
  mInterAdLastShowTime = now;
  ShowInterAd([answer](bool shown) { answer(shown, shown ? InterCallBackCode::Success : InterCallBackCode::NoAdConfig); });
}

void FlowAdMgr::ShowInterAd(std::function<void(bool)> action) {
  auto answer = [action](bool ok) {
    if (action) action(ok);
  };
  // The remove-adverts purchase flag blocks interstitials only; ShowRewardAd does not look at it.
  if (AdPrefs::Instance().RemoveAd() || !mAdUnitListDictWithAdType.contains(EAdType::Interstitial)) {
    return answer(false);
  }
  AdUnitPtr unit = TakeReadyUnit(EAdType::Interstitial);
  if (!unit) {
    answer(false);
    CheckNetWork(nullptr);
    return;
  }
  AdParamsPtr params = unit->Params();
  // The slots live in the parameters, so they hold them weakly.
  std::weak_ptr<AdParams> weak = params;
  params->SetAdDisplayedEvent(guard_.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
      [this, weak, answer](bool shown, const AdCallbackPtr& payload) {
        if (!shown) {
          LoadInterAd();
          return;
        }
        UploadDisplayRecord("f000", weak, payload);
        answer(true);
      })));
  SetShowEndSlots(params, guard_, [this] { LoadInterAd(); }, &FlowAdMgr::SendRevenueEvent);
  unit->ShowAd(params);
  if (unit->IsAdReady(nullptr)) unit->ShowAd(params);
}

void FlowAdMgr::ShowRewardAd(std::function<void(bool)> action) {
  auto answer = [action](bool ok) {
    if (action) action(ok);
  };
  if (!mAdUnitListDictWithAdType.contains(EAdType::Reward)) return answer(false);
  AdUnitPtr unit = TakeReadyUnit(EAdType::Reward);
  if (!unit) {
    answer(false);
    CheckNetWork(nullptr);
    return;
  }
  // The cast gives null when the unit was built with plain parameters. Platforms must therefore
  // create rewarded units with RewardAdParams, as the IronSource adapter's InitAd does.
  auto params = std::dynamic_pointer_cast<RewardAdParams>(unit->Params());
  if (!params) {
    Log::e(TAG, "a rewarded unit without rewarded parameters");
    return answer(false);
  }
  SetRewardShowSlots(params, guard_, answer, [this] { LoadRewardAd(); }, &FlowAdMgr::SendRevenueEvent);
  unit->ShowAd(params);
}

}  // namespace KilnSDK::Ad
