/*
 * Shows a reward after a won level or a filled progress bar, and pays it once, plain or raised by
 * an advert. Open fixes the cause and the goods kind, OnShow draws the amounts, and the two
 * buttons lead to Finish. Finish closes the screen, settles what the reward costs, credits it and
 * releases the board. Drawing and pacing live in win_reward, with separate pacing for level wins
 * and progress rewards. The level-win subclass adds a chest bar over a stored win count, and
 * OnClose opens the chest once that count is high enough.
 */
#include "game/screens/ui_win.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/number_format.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/game_mgr.h"
#include "game/flow/utils.h"
#include "game/puzzle/game_control.h"
#include "game/screens/no_thanks_label.h"
#include "game/screens/ui_chest_win.h"
#include "game/screens/ui_game.h"
#include "withdraw/card_cfg.h"
#include "withdraw/withdraw_controller.h"

namespace {

constexpr const char* kCollectionAtlas = "Altas/Collection";

// Passing null as shown hides all the listed objects that exist.
void ShowOnly(engine::GameObject* shown, std::initializer_list<engine::GameObject*> all) {
  for (engine::GameObject* o : all) UIMgr::SetActive(o, o == shown);
}

std::string TimeCostText() {
  std::shared_ptr<UIGame> game = UIGame::Current();
  return ConfigMgr::Instance().GetMessageFormat("time_cost", {Utils::GetTimeText_sym(game ? game->T() : 0)});
}

}  // namespace

void UIWin::Open(bool win) {
  // The references are empty until Init has run, so a first opening has nothing to hide. Later
  // ones must clear the picture of the previous kind.
  if (cashGame) ShowOnly(nullptr, {cashGame.Get(), cardGame.Get(), otherGame.Get()});
  isWin = win;
  awaitingCredit_ = true;
  // The kind and isWin are set before the base Open because OnShow reads both. The picture is
  // switched on after it because Init fills the references.
  goodsType = win_reward::ChooseKind(win);
  BaseView::Open();
  switch (goodsType) {
    case GoodsType::Card: UIMgr::SetActive(cardGame.Get(), true); break;
    case GoodsType::Cash: UIMgr::SetActive(cashGame.Get(), true); break;
    case GoodsType::Other1: UIMgr::SetActive(otherGame.Get(), true); break;
  }
}

void UIWin::Init() {
  winTitleText = Find<engine::Text>("Panel/Win/Title/TitleText");
  stepTitleText = Find<engine::Text>("Panel/Step/Title/TitleText");
  timeText = Find<engine::Text>("Panel/Win/Title/TimeText");
  fillText = Find<engine::Text>("Panel/Fill/Text");
  rewardText = Find<engine::Text>("Panel/RewardText");
  adText = Find<engine::Text>("Panel/AdBt/Layout/Text");
  noAdText = Find<engine::Text>("Panel/NoBt/Text");
  fill = Find<engine::Image>("Panel/Fill/FillMask/FillImg");
  cashGame = Find("Panel/Cash");
  cardGame = Find("Panel/Card");
  otherGame = Find("Panel/Other");
  adImg = Find("Panel/AdBt/Layout/Image");
  noBt = Find("Panel/NoBt");
  const std::weak_ptr<UIWin> self = std::static_pointer_cast<UIWin>(shared_from_this());
  if (auto* button = Find<UIButton>("Panel/AdBt")) button->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->AdClick();
    });
  if (auto* button = Find<UIButton>("Panel/NoBt")) button->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->NoClick();
    });
}

bool UIWin::MysteryLevel() const {
  GameControl* board = GameControl::instance();
  return board && board->specialMode;
}

void UIWin::OnShow() {
  // Lets the buttons work again after an earlier Finish on the same view.
  finishing_ = false;
  const win_reward::Pacing pacing = win_reward::LoadPacing(isWin);
  // The plain layout has no video picture, and AdClick reads that picture to decide whether to pay
  // at once. The no-thanks button then stays only when pacing.fullAd is set.
  if (win_reward::PlainLayout(pacing, isWin, GamePrefs::Instance().CurLevel(), MysteryLevel())) {
    UIMgr::SetActive(adImg.Get(), false);
    UIMgr::SetActive(noBt.Get(), pacing.fullAd);
  } else {
    UIMgr::SetActive(adImg.Get(), true);
    UIMgr::SetActive(noBt.Get(), true);
  }
  if (winTitleText) winTitleText->SetText("Reward Win!");
  const win_reward::Draw draw = win_reward::ScreenReward(goodsType, isWin, MysteryLevel());
  // Kept from the same draw as the texts, so the amount paid later matches the amount shown.
  reward = draw.reward;
  adReward = draw.adReward;
  if (rewardText) rewardText->SetText(draw.rewardText);
  if (adText) adText->SetText(draw.adText);
  if (timeText) timeText->SetText(TimeCostText());
  UIMgr::SetActive(Find("Panel/Win"), isWin);
  UIMgr::SetActive(Find("Panel/Step"), !isWin);
  RefreshFill();
  if (auto* cardImg = Find<engine::Image>("Panel/Fill/CardImg")) {
    // The default picture; cash uses the first payment method of the player's country when there
    // is one, so method 5 gives "pay_method5".
    std::string sprite = "pay_method2";
    if (goodsType == GoodsType::Cash) {
      auto currency = WithdrawComponent::WithdrawController::Instance().GetCurrencyCfg();
      if (currency && !currency->CountryMethods().empty()) {
        sprite = "pay_method" + std::to_string(currency->CountryMethods().front());
      }
    }
    if (auto picture = ResMgr::Instance().LoadSpriteWithAtlas(kCollectionAtlas, sprite)) cardImg->SetSprite(picture);
  }
  AfterOpening();
}

void UIWin::OnLanguage() {
  if (timeText) timeText->SetText(TimeCostText());
  SetNoThanksLabel(noAdText.Get(), Find<engine::RectTransform>("Panel/NoBt/Image"));
}

// The target is the card without a task that has the smallest need. The bar is hidden when there
// is none and for Other1. It shows the stored balance, which does not yet include the reward on
// the screen: 120 of 300 gives 0.4.
void UIWin::RefreshFill() {
  std::shared_ptr<WithdrawComponent::CardCfg> card = UIGame::GetCardCfgMaxNeed_TaskId0(static_cast<int>(goodsType));
  engine::GameObject* bar = Find("Panel/Fill");
  if (!card || goodsType == GoodsType::Other1) {
    UIMgr::SetActive(bar, false);
    return;
  }
  UIMgr::SetActive(bar, true);
  GamePrefs& prefs = GamePrefs::Instance();
  float fraction = 0;
  if (goodsType == GoodsType::Card) {
    if (fillText) fillText->SetText(engine::Format("{0}/{1}", prefs.CardCount(), card->need));
    fraction = card->need > 0 ? prefs.CardCount() / static_cast<float>(card->need) : 0;
  } else {
    if (fillText) {
      fillText->SetText(GameMgr::GetCurrencyValue(prefs.CashCount()) + "/" + GameMgr::GetCurrencyValue(card->need));
    }
    fraction = card->need > 0 ? prefs.CashCount() / static_cast<float>(card->need) : 0;
  }
  PlaceFill(fill.Get(), fraction);
}

// The offset runs from minus kFillWidth when empty to 0 when full; at 0.4 it is minus 0.6 widths.
// The cap at 0 keeps a balance above the need from pushing the picture past its full position.
float UIWin::GetFillX(float f) { return std::min((f - 1) * kFillWidth, 0.0f); }

void UIWin::PlaceFill(engine::Image* moving, float fraction) {
  if (!moving) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(moving->transform())) {
    rect->SetAnchoredPosition({GetFillX(fraction), 0});
  }
}

bool UIWin::VideoShown() const { return adImg && adImg->activeSelf(); }
bool UIWin::NoThanksShown() const { return noBt && noBt->activeSelf(); }

// Three ways lead to the raised reward. Without the video picture it is paid at once, and with the
// H5 switch it is paid as soon as that page is asked for. Otherwise it waits for the video to
// report success, and a failed video leaves the screen open for another try.
void UIWin::AdClick() {
  if (finishing_) return;
  if (!VideoShown()) {
    AdReward();
    return;
  }
  if (H5ABTest::Instance().IsVideoSwitch(isWin ? 2 : 1)) {
    if (GameMgr* mgr = GameMgr::instance()) mgr->H5AD(false, true);
    AdReward();
    return;
  }
  GameMgr* mgr = GameMgr::instance();
  if (!mgr) return;
  const std::weak_ptr<UIWin> self = std::static_pointer_cast<UIWin>(shared_from_this());
  mgr->WatchVideo([self](bool success, int) {
    // The view may be gone by the time the video ends. If the player has taken the plain reward
    // meanwhile, AdReward sees finishing_ and pays nothing.
    if (auto view = self.lock(); view && success) view->AdReward();
  }, isWin ? "level_reward_double" : "progress_reward_double");
}

void UIWin::NoClick() {
  if (!finishing_) Finish(reward, false);
}

void UIWin::AdReward() {
  if (finishing_) return;
  // adReward is a multiplier on top of the base: a reward of 20 with 2 pays 60. Other1 is cut to
  // whole units, so 15 with 0.5 pays 22, not 22.5.
  const float amount = reward + reward * adReward;
  Finish(goodsType == GoodsType::Other1 ? static_cast<float>(static_cast<int>(amount)) : amount, true);
}

void UIWin::Finish(float amount, bool advert) {
  // Set before anything else, so a second press or a late video callback cannot credit the reward
  // again.
  finishing_ = true;
  awaitingCredit_ = false;
  // Read before CloseUIWin, because the board may leave the special level once it is told to go
  // on.
  const bool mystery = MysteryLevel();
  Close();
  // What this reward pays for leaves the store in the same frame as the reward enters it.
  GamePrefs& prefs = GamePrefs::Instance();
  if (isWin) {
    UIWinLevel::CountWin();
  } else {
    prefs.SetCurEnergy(std::max(prefs.CurEnergy() - GameControl::kEnergyForReward, 0));
  }
  win_reward::Credit(goodsType, amount);
  // A level-win screen still open under this one shows the balance as it now is.
  if (!isWin && UIMgr::GetState<UIWinLevel>() == EViewState::Open) UIMgr::GetView<UIWinLevel>()->RefreshFill();
  if (GameControl* board = GameControl::instance()) board->CloseUIWin();
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshEnergyFill(false);
  win_reward::Pacing pacing = win_reward::LoadPacing(isWin);
  // Mystery wins and progress rewards on level 1 neither move the pacing nor try a scene advert,
  // but they still add to rewardCount below.
  const bool skipPacing = isWin ? mystery : GamePrefs::Instance().CurLevel() == 1;
  if (!skipPacing) {
    if (advert) {
      if (win_reward::AfterAdvertReward(pacing)) {
        if (GameMgr* mgr = GameMgr::instance()) {
          mgr->TryPlaySceneAds(isWin ? 2 : 1, isWin ? "level_reward_single" : "progress_reward_single");
        }
      }
    } else {
      win_reward::AfterPlainReward(pacing);
    }
  }
  ++pacing.rewardCount;
  // Stored last, so the new count and the pacing steps above are saved together.
  win_reward::StorePacing(isWin, pacing);
}

void UIWin::OnClose() {
  awaitingCredit_ = false;
  if (!isWin) {
    // The kind of the next progress reward is settled now, so the play screen can refresh for it
    // straight away.
    GamePrefs::Instance().SetNextRewardGoodsType(GetNextGoods());
    if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshE();
    return;
  }
  // The count goes down when the free chest pays, so a chest cut off by a restart comes again.
  if (GamePrefs::Instance().ChestWinCount() >= UIWinLevel::kChestWins) {
    if (auto chest = UIMgr::GetView<UIChestWin>()) chest->Open();
  }
}

// Draws for the chest and writes only to the arguments; this screen's own reward and adReward stay
// untouched.
void UIWin::GetReward(GoodsType kind, bool win, float& rewardOut, float& adRewardOut, std::string& rewardTextOut,
                      std::string& adTextOut) {
  const win_reward::Draw draw = win_reward::ChestReward(kind, win);
  rewardOut = draw.reward;
  adRewardOut = draw.adReward;
  rewardTextOut = draw.rewardText;
  adTextOut = draw.adText;
}

void UIWinLevel::Init() {
  // The base binds the shared texts and both buttons; without it no press would reach AdClick or
  // NoClick.
  UIWin::Init();
  fillChest = Find<engine::Image>("Panel/FillChest/FillMask/FillImg");
  fillChestText = Find<engine::Text>("Panel/FillChest/Text");
}

void UIWinLevel::AfterOpening() { RefreshFillChest(); }

void UIWinLevel::CountWin() {
  GamePrefs& prefs = GamePrefs::Instance();
  // Past six only while a chest cut off by a restart is still owed: the wins after it count on.
  prefs.SetChestWinCount(std::min(prefs.ChestWinCount() + 1, 2 * kChestWins - 1));
}

void UIWinLevel::SpendChestWins() {
  GamePrefs& prefs = GamePrefs::Instance();
  prefs.SetChestWinCount(std::max(prefs.ChestWinCount() - kChestWins, 0));
}

void UIWinLevel::RefreshFillChest() {
  // The bar counts the win on the screen already; the store counts it when its reward is taken.
  const int count = std::min(GamePrefs::Instance().ChestWinCount() + 1, kChestWins);
  PlaceFill(fillChest.Get(), static_cast<float>(count) / kChestWins);
  if (fillChestText) fillChestText->SetText(engine::Format("{0}/{1}", count, kChestWins));
}
