/*
 * Runs adverts, the offer-wall page, withdraw claims and currency amounts through one live
 * manager. Awake picks that manager, Start hooks it to the withdraw and prize modules, and
 * OnDestroy undoes the claim hook. Rewarded videos and interstitials each keep their own success
 * and failure counts in GamePrefs, and both feed the shared play count in CountAdPlay. A withdraw
 * claim lowers the stored balance, passes it on to the withdraw controller and the screens, and
 * ends in a paced interstitial. Advert answers arrive through callbacks, so they hold a Ref to the
 * manager and test it before use.
 */
#include "game/flow/game_mgr.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/number_format.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/time_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/interstitial_pacing.h"
#include "game/flow/server_mgr.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"
#include "prizes/prizes_control.h"
#include "prizes/prizes_model.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "withdraw/card_cfg.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_mgr.h"
#include "withdraw/withdraw_prefs.h"

namespace {

using WithdrawComponent::WithdrawController;

constexpr std::int64_t kMysticBoostSeconds = 3600;
constexpr float kClaimPollSeconds = 0.2f;

// The flying bubble crosses the play screen, as the prize-unlock bubble does; before the play
// screen is made there is nothing for it to cross.
engine::Transform* LuckyBubbleParent() {
  return GameMgr::screenHooks.bubbleParent ? GameMgr::screenHooks.bubbleParent() : nullptr;
}

// The hooks are optional, and calling an empty std::function would throw.
void Tell(const std::function<void()>& hook) {
  if (hook) hook();
}

engine::Ref<GameMgr>& Live() {
  static engine::Ref<GameMgr> live;
  return live;
}

}  // namespace

GameMgr* GameMgr::instance() { return Live().Get(); }

GameMgr::ScreenHooks GameMgr::screenHooks;

void GameMgr::Awake() {
  if (Live() && Live().Get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The withdraw clock must start once per run, so it rides on the one manager that stays.
  gameObject()->AddComponent<WithdrawComponent::WithdrawMgr>();
}

void GameMgr::Start() {
  // A surplus copy can still receive callbacks after Awake has asked for its removal. This check
  // keeps it from adding a second claim handler, and the one in OnDestroy keeps it from clearing
  // the live manager.
  if (Live().Get() != this) return;
  GamePrefs::Instance().SetFirstEnterGame(false);
  W();
  P();
}

void GameMgr::Update() {
  if (Live().Get() == this && engine::Input::GetKeyDown(engine::KeyCode::X)) {
    PrizeGame::PrizesControl::Instance().StartLuckyBubble(LuckyBubbleParent(), 5, 1);
  }
}

void GameMgr::OnDestroy() {
  if (Live().Get() != this) return;
  // The handler captures a plain this, so it must leave the notice before the manager is gone.
  WithdrawController::GetTaskCallBackNotice.Remove(claimHandler_);
  Live() = nullptr;
}

void GameMgr::W() {
  // The current level is not finished yet: at level 5 the progress is 4.
  WithdrawComponent::WithdrawPrefs::Instance().SetTaskProgress(GamePrefs::Instance().CurLevel() - 1);
  claimHandler_ = WithdrawController::GetTaskCallBackNotice.Add(
      [this](const WithdrawComponent::CardCfg& card, const WithdrawComponent::TaskCfg& task) {
        GetTaskCallBack(card, task);
      });
  WithdrawComponent::WithdrawSubmitDialog::isPD = false;
}

void GameMgr::P() {
  PrizeGame::PrizesModel& prizes = PrizeGame::PrizesModel::Instance();
  prizes.SetMysticPuzzle({PrizeGame::PrizesModel::kMysticGoodsId});
  prizes.InitPrizesModel([](int goodsId, int /*amount*/) {
    // Other goods ids have no effect here; the mystic one adds 3600 seconds of boost.
    if (goodsId == PrizeGame::PrizesModel::kMysticGoodsId) TimeControl::AddFreeAddBottleBuffTime(kMysticBoostSeconds);
  });
}

void GameMgr::WatchVideo(std::function<void(bool success, int code)> callback, const std::string& entrance) {
  AppFaceMgr::Instance().ShowIndicator(true);
  // If the manager is gone when the answer comes, the video's own count, its record and the
  // caller's callback still go ahead; only the shared play count is skipped.
  engine::Ref<GameMgr> self = this;
  KilnSDK::Ad::FlowAdMgr::Instance().ShowRewardAd([self, callback = std::move(callback), entrance](bool success) {
    AppFaceMgr::Instance().ShowIndicator(false);
    GamePrefs& prefs = GamePrefs::Instance();
    if (success) {
      const int count = prefs.WatchVideoSucceedTimes() + 1;
      prefs.SetWatchVideoSucceedTimes(count);
      Utils::Upload("video_show_success", std::to_string(count), entrance, "", "");
      if (self) self->CountAdPlay();
    } else {
      ServerMgr::Instance().CheckNetWork();
      const int count = prefs.WatchVideoFailedTimes() + 1;
      prefs.SetWatchVideoFailedTimes(count);
      Utils::Upload("video_show_failed", std::to_string(count), entrance, "", "");
    }
    // Comes last, so the caller already finds the new counts stored and the indicator closed.
    if (callback) callback(success, success ? 1 : 0);
  });
}

void GameMgr::TryPlaySceneAds(int option, const std::string& tab) {
  engine::Ref<GameMgr> self = this;
  // With 3 needed calls and the last show at call 4, call 7 asks because 7 - 4 = 3; earlier calls
  // ask only once the interval has passed. The pacing is reset when the advert layer answers, even
  // if nothing was shown.
  PaceInterstitial(AdInterABTest::Instance(), option, TimeMgr::Instance().NowTime(),
                   [self, tab](std::function<void()> answered) {
                     if (self) self->ShowInterAd(tab, [answered](bool) { answered(); });
                   });
}

void GameMgr::ShowInterAd(const std::string& tab, std::function<void(bool)> callback) {
  engine::Ref<GameMgr> self = this;
  std::function<void(bool)> answer = [self, tab, callback = std::move(callback)](bool shown) {
    GamePrefs& prefs = GamePrefs::Instance();
    if (shown) {
      const int count = prefs.PlayAdsSucceedTimes() + 1;
      prefs.SetPlayAdsSucceedTimes(count);
      Utils::Upload("inter_show_success", std::to_string(count), tab, "", "");
      if (self) self->CountAdPlay();
    } else {
      const int count = prefs.PlayAdsFailedTimes() + 1;
      prefs.SetPlayAdsFailedTimes(count);
      Utils::Upload("inter_show_failed", std::to_string(count), tab, "", "");
    }
    if (callback) callback(shown);
  };
  KilnSDK::Ad::FlowAdMgr::Instance().ShowInterAdWithLevel(GamePrefs::Instance().CurLevel(), std::move(answer));
}

void GameMgr::CountAdPlay() {
  GamePrefs& prefs = GamePrefs::Instance();
  const int count = prefs.PlayAdsIntTimes() + 1;
  prefs.SetPlayAdsIntTimes(count);
  // Only an exact match sends an event: the 7th play sends "int_reward_7", the 8th sends nothing.
  // The count rises by one per play, so no milestone is jumped over.
  if (std::ranges::find(int_rewards, count) != int_rewards.end()) Utils::UploadAf("int_reward_" + std::to_string(count));
}

void GameMgr::H5AD(bool isPopup, bool isVideo) {
  const H5ABTest& wall = H5ABTest::Instance();
  // The static entry's switch governs all three links. Which videos the page replaces is not
  // checked here; callers ask IsVideoSwitch for that.
  if (!wall.IsSwitch() || (isPopup && !wall.IsPopupSwitch())) return;
  // The popup link wins when both flags are set.
  const std::string& link = isPopup ? wall.popup_Link : isVideo ? wall.video_replace_link : wall.link;
  // The advertising id is appended with no separator, so the configured link must end exactly
  // where the id belongs.
  Kiln2Platform::OpenUrlOnWebView(link + Kiln2Platform::GetAdvertisingId(false));
  GamePrefs& prefs = GamePrefs::Instance();
  if (isPopup) {
    const int count = prefs.H5PopupCount() + 1;
    prefs.SetH5PopupCount(count);
    Utils::Upload("App_Luck_Popup", std::to_string(count), "", "", "");
  } else if (!isVideo) {
    // Only static openings reach this count; a page opened in place of a video is neither counted
    // nor recorded here.
    const int count = prefs.H5ClickCount() + 1;
    prefs.SetH5ClickCount(count);
    Utils::Upload("App_Luck_Show", std::to_string(count), "", "", "");
  }
}

void GameMgr::GetTaskCallBack(const WithdrawComponent::CardCfg& cardCfg, const WithdrawComponent::TaskCfg& /*taskCfg*/) {
  GamePrefs& prefs = GamePrefs::Instance();
  // Gem cards are paid from the cash count and Coin cards from the card count. Any other money
  // type leaves both balances alone.
  if (cardCfg.moneyType == static_cast<int>(WithdrawComponent::MoneyType::Gem)) {
    prefs.SetCashCount(RoundToShown(prefs.CashCount() - static_cast<double>(cardCfg.need)));
    Tell(screenHooks.balancesChanged);
  } else if (cardCfg.moneyType == static_cast<int>(WithdrawComponent::MoneyType::Coin)) {
    prefs.SetCardCount(prefs.CardCount() - static_cast<float>(cardCfg.need));
    Tell(screenHooks.balancesChanged);
  }
  WithdrawController& withdraw = WithdrawController::Instance();
  // Must follow the writes above, since the controller is given the balances as they stand after
  // the claim.
  withdraw.SetCoin(prefs.CardCount());
  withdraw.SetGem(prefs.CashCount());
  Tell(screenHooks.withdrawProgressChanged);
  StartCoroutine(AfterClaim());
}

engine::Routine GameMgr::AfterClaim() {
  // Polls every 0.2 seconds so that the interstitial does not come up over the open withdraw
  // screen. If the screen is not open, the loop is skipped and the pacing is asked at once.
  while (UIMgr::GetState<WithdrawComponent::WithdrawComponentView>() == EViewState::Open) {
    co_await engine::WaitForSeconds(kClaimPollSeconds);
  }
  TryPlaySceneAds(4, "withdraw_success");
}

void GameMgr::RefreshLanguage() {
  const std::string country = Kiln2Platform::GetCountryCode();
  // The first row with the device's country wins, so the order of rows matters if a country
  // appears twice.
  for (const std::shared_ptr<WithdrawComponent::CurrencyCfg>& row :
       ConfigMgr::Instance().GetAllConfig<WithdrawComponent::CurrencyCfg>()) {
    if (row->country_code == country) {
      WithdrawController::Instance().Init(row->Key());
      return;
    }
  }
}

double GameMgr::TurlyNeed(double need) {
  std::shared_ptr<WithdrawComponent::CurrencyCfg> currency = WithdrawController::Instance().GetCurrencyCfg();
  // Without a currency row the amount stays in dollars.
  return currency ? currency->from_dollar_ratio * need : need;
}

std::string GameMgr::GetCurrencyValue(double value) {
  std::shared_ptr<WithdrawComponent::CurrencyCfg> currency = WithdrawController::Instance().GetCurrencyCfg();
  const std::string symbol = currency ? currency->currency_symbol : std::string();
  // At a ratio of 7, a value of 1.5 gives 10.5 and is shown as "10.5" after the symbol; "0.##"
  // drops trailing zeros. A failed format leaves the symbol alone.
  return symbol + engine::FormatNumber(TurlyNeed(value), "0.##").ValueOr("");
}

double GameMgr::GetCurrencyValue_Float(double value) { return TurlyNeed(value); }

// Rounds in local money and converts back. At a ratio of 7.2, 1.239 dollars are 8.9208 local,
// rounded to 8.92, which returns as about 1.2389 dollars.
float GameMgr::RoundToShown(double dollars) {
  const double ratio = TurlyNeed(1);
  // Written as a negation so that NaN is caught along with zero and negative ratios; the division
  // below needs a positive one. Such amounts are rounded to whole cents instead.
  if (!(ratio > 0)) return static_cast<float>(std::round(dollars * 100) / 100);
  return static_cast<float>(std::round(dollars * ratio * 100) / 100 / ratio);
}

void RegisterGameMgr() { engine::ComponentRegistry::Register<GameMgr>("GameMgr"); }
