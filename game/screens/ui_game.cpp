/*
 * Drives the play screen: it shows the level, time, balances and energy, and turns button taps
 * into calls on the board, the game manager and other screens. Init finds the widgets, binds the
 * buttons and starts two one-second routines; OnShow then resets what belongs to a level and
 * redraws from the stored preferences. The board is fetched anew through GameControl::instance()
 * at each use and may be null, as the view outlives any one level. The gift-card switch chooses
 * between cash and coin layouts, and the balance refresh also starts the prize bubbles once they
 * are unlocked.
 */
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/screens/ui_game.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/number_format.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/target_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/app_stores.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/toast.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "game/flow/game_mgr.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"
#include "game/puzzle/game_control.h"
#include "game/puzzle/guide_control.h"
#include "game/screens/ui_setting.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_win.h"
#include "game/screens/withdraw_task_strip.h"
#include "prizes/prizes_control.h"
#include "prizes/ui/puzzle_prizes_view.h"
#include "prizes/ui/unlock_dialog.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/withdraw_controller.h"

namespace {

// Null in gives null out, so a widget that was not found needs no check at each call.
engine::GameObject* ObjectOf(const engine::Component* component) { return component ? component->gameObject() : nullptr; }

// Ties a button to a member function through a weak pointer, so the button does not keep the view
// alive; a missing button is skipped.
void Bind(UIButton* button, std::weak_ptr<UIGame> view, void (UIGame::*handler)()) {
  if (!button) return;
  button->OnClick([view, handler](UIButton&) {
    if (auto self = view.lock()) ((*self).*handler)();
  });
}

}  // namespace

// The manager is checked first, so callers may ask before it exists and get nullptr.
std::shared_ptr<UIGame> UIGame::Current() { return UIMgr::Instance() ? UIMgr::GetView<UIGame>() : nullptr; }

void UIGame::Init() {
  lvText = Find<engine::Text>("Panel/Lv/LvText");
  lvText1 = Find<engine::Text>("Panel/Lv/LvText1");
  timeText = Find<engine::Text>("Panel/TimeText");
  cashText = Find<engine::Text>("Panel/Top/CashItem/Text");
  cardText = Find<engine::Text>("Panel/Top/CardItem/Text");
  goodsText = Find<engine::Text>("Panel/Goods/Text");
  goodsCanvas = Find<engine::Canvas>("Panel/Goods");
  withdrawText = Find<engine::Text>("Panel/BottomPanel/Withdraw/Text");
  withdrawAdImg = Find("Panel/BottomPanel/Withdraw/Ad");
  addBottleAdImg = Find("Panel/BottomPanel/AddBottle/AdImg");
  enetgy = Find("Panel/Energy");
  enetgyFill = Find<engine::Image>("Panel/Energy/EnergyFill");
  freeBottle = Find("Panel/FreeBottleBuff");
  freeBottleText = Find<engine::Text>("Panel/FreeBottleBuff/Text");
  withdrawComponentBt = Find<UIButton>("Panel/WithdrawComponentBt");
  prozesBt = Find<UIButton>("Panel/ProzesBt");
  withdraw = Find<UIButton>("Panel/BottomPanel/Withdraw");
  addBottle = Find<UIButton>("Panel/BottomPanel/AddBottle");
  h5Bt = Find<UIButton>("Panel/Other/btn_appluck");
  shopBt = Find<UIButton>("Panel/ShopBt");

  const std::weak_ptr<UIGame> self = std::static_pointer_cast<UIGame>(shared_from_this());
  Bind(Find<UIButton>("Panel/BottomPanel/Setting/SettingBt"), self, &UIGame::SettingClick);
  Bind(Find<UIButton>("Panel/BottomPanel/Restart"), self, &UIGame::RestartClick);
  Bind(Find<UIButton>("Panel/Top/CashItem"), self, &UIGame::WithdrawComponentClick);
  Bind(Find<UIButton>("Panel/Top/CardItem"), self, &UIGame::WithdrawComponentClick);
  Bind(withdrawComponentBt.Get(), self, &UIGame::WithdrawComponentClick);
  Bind(shopBt.Get(), self, &UIGame::ShopClick);
  Bind(withdraw.Get(), self, &UIGame::UndoClick);
  Bind(addBottle.Get(), self, &UIGame::AddBottleClick);
  Bind(prozesBt.Get(), self, &UIGame::PrizesClick);
  Bind(Find<UIButton>("Panel/WithdrawTask/TaskTargetBt"), self, &UIGame::TaskTargetClick);
  Bind(h5Bt.Get(), self, &UIGame::H5Click);

  // Started here and not in OnShow, which runs at every level and would add another running copy
  // each time.
  StartRoutine(TimeRoutine());
  // The cash-mode parts start hidden. RefreshSwitch turns them on in cash mode, but in coin mode
  // it hides only the task strip, so coin mode relies on these lines for the rest.
  UIMgr::SetActive(enetgy.Get(), false);
  UIMgr::SetActive(Find("Panel/WithdrawTask"), false);
  UIMgr::SetActive(Find("Panel/Top"), false);
  UIMgr::SetActive(ObjectOf(withdrawComponentBt.Get()), false);
  UIMgr::SetActive(ObjectOf(prozesBt.Get()), false);
  StartRoutine(BoostRoutine());
  UIMgr::SetActive(ObjectOf(h5Bt.Get()), H5ABTest::Instance().IsSwitch());
}

void UIGame::OnShow() {
  // Without a tween the bar jumps to the stored energy, rather than sliding there as the level
  // opens.
  RefreshEnergyFill(false);
  t = 0;
  if (timeText) timeText->SetText(Utils::GetTimeText_sym(0));
  RefreshCash();
  RefreshSwitch();
  // Gives back the free undos and reverses the look UndoClick leaves when they run out: the ad
  // picture goes and the count returns.
  withdrawCount = kFreeUndos;
  UIMgr::SetActive(withdrawAdImg.Get(), false);
  UIMgr::SetActive(ObjectOf(withdrawText.Get()), true);
  ShowUndoCount();
  OnLanguage();
  RefreshWABt();
  GamePrefs& prefs = GamePrefs::Instance();
  // Zero means no kind has been chosen yet. The draw has to come before RefreshE, which reads the
  // stored kind to pick the icon.
  if (static_cast<int>(prefs.NextRewardGoodsType()) == 0) prefs.SetNextRewardGoodsType(UIWin::GetNextGoods());
  RefreshE();
  TellIfProgressNotKept();
}

void UIGame::TellIfProgressNotKept() {
  static bool told = false;
  if (told || AppStores::NotKeptReason().empty()) return;
  if (auto toast = UIMgr::GetView<Toast>()) {
    // Marked only once there is a toast to show it in; until then TimeRoutine tries again each
    // second.
    told = true;
    toast->Open("progress_not_kept");
  }
}

void UIGame::OnLanguage() {
  if (lvText) lvText->SetText(ConfigMgr::Instance().GetMessage("btn_level"));
  if (lvText1) {
    lvText1->SetText(std::to_string(GamePrefs::Instance().CurLevel()));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(lvText1->transform())) {
      // The box is fitted to the number just set, so this must follow SetText; a level going from
      // 9 to 10 needs a wider one.
      rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, lvText1->preferredWidth());
    }
  }
  WithDrawProgressUpdate();
  // The tutorial's hint belongs to level 1 and needs a board, so its text is refreshed only when
  // both hold.
  if (GamePrefs::Instance().CurLevel() == 1 && GameControl::instance()) GuideControl::RefreshText();
}

void UIGame::RefreshSwitch() {
  const bool cash = GiftCardABTest::Instance().bSwitch;
  if (cash) {
    WithDrawProgressUpdate();
    UIMgr::SetActive(enetgy.Get(), true);
    UIMgr::SetActive(ObjectOf(withdrawComponentBt.Get()), true);
    UIMgr::SetActive(Find("Panel/Top"), true);
    // The prize button needs its own switch on as well as cash mode.
    UIMgr::SetActive(ObjectOf(prozesBt.Get()), PrizeUnlockABTest::Instance().bSwitch);
  } else {
    UIMgr::SetActive(Find("Panel/WithdrawTask"), false);
  }
  UIMgr::SetActive(ObjectOf(shopBt.Get()), !cash);
  UIMgr::SetActive(ObjectOf(goodsCanvas.Get()), !cash);
  RefreshCash();
  UIMgr::SetActive(ObjectOf(h5Bt.Get()), H5ABTest::Instance().IsSwitch());
  PrizeCheck();
}

void UIGame::ShowGuideText(const std::string& str) {
  engine::Text* guide = Find<engine::Text>("Panel/GuideText");
  if (!guide) return;
  guide->gameObject()->SetActive(true);
  guide->SetText(str);
}

void UIGame::CloseGuideText() { UIMgr::SetActive(Find("Panel/GuideText"), false); }

// Does nothing in coin mode. Otherwise it stores the new total before moving the bar, so the bar
// and the reward check below work from the same number; a total of 40 out of 100 fills it to 0.4.
void UIGame::AddEnergy(bool /*isOpenWin*/) {
  if (!GiftCardABTest::Instance().bSwitch) return;
  GamePrefs& prefs = GamePrefs::Instance();
  const int energy = prefs.CurEnergy() + GameControl::kEnergyPerFullBottle;
  prefs.SetCurEnergy(energy);
  if (enetgyFill) {
    engine::TweenFill(enetgyFill.Get(), static_cast<float>(energy) / GameControl::kEnergyForReward, kEnergyTweenSeconds);
  }
  // The 100 energy leave the store with the reward they pay for, when it is taken; while a reward
  // screen waits for that, its 100 are not counted again.
  std::shared_ptr<UIWin> progress = UIMgr::GetView<UIWin>();
  // With 130 stored and a reward screen still waiting, 30 is left over and nothing opens; with no
  // screen waiting, the full 130 counts and one opens.
  const int owed = progress && progress->AwaitsEnergyCredit() ? energy - GameControl::kEnergyForReward : energy;
  if (progress && owed >= GameControl::kEnergyForReward) progress->Open(false);
}

void UIGame::RefreshEnergyFill(bool anim) {
  if (!enetgyFill) return;
  const float fill = static_cast<float>(GamePrefs::Instance().CurEnergy()) / GameControl::kEnergyForReward;
  // A tween left over from AddEnergy would go on writing the fill and override the value set here,
  // so it is stopped first.
  engine::KillTweens(enetgyFill.Get());
  if (anim) {
    engine::TweenFill(enetgyFill.Get(), fill, kEnergyTweenSeconds);
  } else {
    enetgyFill->SetFillAmount(fill);
  }
}

void UIGame::RefreshE() {
  const GoodsType next = GamePrefs::Instance().NextRewardGoodsType();
  // Any other kind leaves both icons as they were.
  if (next != GoodsType::Cash && next != GoodsType::Card) return;
  UIMgr::SetActive(Find("Panel/Energy/Icon_Cash"), next == GoodsType::Cash);
  UIMgr::SetActive(Find("Panel/Energy/Icon_Card"), next == GoodsType::Card);
}

void UIGame::RefreshWABt() {
  GameControl* board = GameControl::instance();
  // The extra bottle is unavailable on level 1, whatever the board's state.
  if (addBottle) addBottle->SetInteractable(GamePrefs::Instance().CurLevel() != 1);
  if (!withdraw) return;
  // No board counts as nothing to undo; the button is then disabled and drawn at half opacity.
  const bool canUndo = board && board->PdCanWithdraw();
  withdraw->SetInteractable(canUndo);
  if (auto* group = withdraw->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(canUndo ? 1.0f : 0.5f);
}

void UIGame::RefreshCash() {
  GamePrefs& prefs = GamePrefs::Instance();
  if (cashText) cashText->SetText(GameMgr::GetCurrencyValue(prefs.CashCount()));
  if (cardText) cardText->SetText(engine::FormatNumber(prefs.CardCount()).ValueOr("0"));
  if (goodsText) goodsText->SetText(std::to_string(prefs.CoinCount()));
  // Checked with each balance refresh, because new cash may be what opens the prize puzzle.
  PrizeCheck();
}

void UIGame::PrizeCheck() {
  PrizeUnlockABTest& test = PrizeUnlockABTest::Instance();
  if (!GiftCardABTest::Instance().bSwitch || !test.bSwitch || isStartLuckyBubble) return;
  if (!test.IsPuzzlePrizesOpen()) return;
  // Latched for the life of the view, so the many refreshes that lead here start the bubbles once.
  isStartLuckyBubble = true;
  PrizeGame::PrizesControl::Instance().StartLuckyBubble(root(), test.Duration, test.Option);
}

// Cash 30 of 40 gives 75. The fraction is cut off and the result kept within 1 to 100, so 0 of 40
// gives 1 and 50 of 40 gives 100. A need of zero or less counts as reached, which also avoids the
// division.
int UIGame::UnlockEntrance(float cash, float need) {
  if (need <= 0) return 100;
  return std::clamp(static_cast<int>(cash / need * 100), 1, 100);
}

// Raised, the coin display sorts by its own order of 120; lowered, it drops the override and goes
// back to 0.
void UIGame::SetGoodsHight(bool o) {
  if (!goodsCanvas) return;
  goodsCanvas->overrideSorting = o;
  goodsCanvas->SetSortingOrder(o ? kRaisedGoodsOrder : 0);
}

void UIGame::ShowDiamondWarnText() {
  // When the strip reports that it showed no warning, the flag and its timer stay untouched.
  if (!withdraw_task_strip::ShowDiamondWarn(*this)) return;
  isShowDiamondWarnText = true;
  ShowDiamondWarnTextTime = 0;
}

void UIGame::ShowUndoCount() {
  if (withdrawText) withdrawText->SetText(std::to_string(withdrawCount));
}

void UIGame::SettingClick() {
  if (auto view = UIMgr::GetView<UISetting>()) view->Open();
}

void UIGame::ShopClick() {
  if (auto view = UIMgr::GetView<UIShop>()) view->Open();
}

void UIGame::RestartClick() {
  // The current board gets its call before the scene is loaded again, while it is still the
  // instance.
  if (GameControl* board = GameControl::instance()) board->SetBottleBg();
  engine::SceneManager::LoadScene(GameControl::kSceneName);
  if (GameMgr* mgr = GameMgr::instance()) mgr->TryPlaySceneAds(3, "reset");
}

void UIGame::WithdrawComponentClick() {
  GamePrefs& prefs = GamePrefs::Instance();
  WithdrawComponent::WithdrawController& controller = WithdrawComponent::WithdrawController::Instance();
  // The controller's names differ from the game's: its coin is the card count and its gem the cash
  // count. Both are set before the screen opens, so that it starts from the current balances.
  controller.SetCoin(prefs.CardCount());
  controller.SetGem(prefs.CashCount());
  WithdrawComponent::WithdrawComponentView::OpenScreen();
}

void UIGame::UndoClick() {
  GameControl* board = GameControl::instance();
  // Checked before anything is spent, so a tap with nothing to undo costs neither a free undo nor
  // a video.
  if (!board || !board->PdCanWithdraw()) return;
  if (withdrawCount > 0) {
    --withdrawCount;
    board->Withdraw();
    ShowUndoCount();
    // After the fifth free undo the count gives way to the ad picture, and the next tap takes the
    // video branch.
    if (withdrawCount == 0) {
      UIMgr::SetActive(withdrawAdImg.Get(), true);
      UIMgr::SetActive(ObjectOf(withdrawText.Get()), false);
    }
  } else if (GameMgr* mgr = GameMgr::instance()) {
    const std::weak_ptr<UIGame> self = std::static_pointer_cast<UIGame>(shared_from_this());
    // A watched video pays for one undo and leaves withdrawCount at 0, so the next undo needs
    // another video. The board is fetched again because it may have changed while the video ran.
    mgr->WatchVideo([self](bool success, int) {
      if (!success) return;
      if (GameControl* current = GameControl::instance()) current->Withdraw();
      if (auto view = self.lock()) view->RefreshWABt();
    }, "recall");
  }
  // Covers the free undo, which may have used up the last move; a video's undo comes later and
  // refreshes the buttons from its own callback.
  RefreshWABt();
}

void UIGame::AddBottleClick() {
  GameControl* board = GameControl::instance();
  // Comes before both the free and the video path, so no video is offered when the board cannot
  // take a bottle.
  if (!board || !board->PdCanAddBottle()) return;
  // While the free-bottle time runs, bottles are added at once without a video.
  if (TimeControl::GetFreeAddBottleBuffTime() > 0) {
    board->AddBottle();
    return;
  }
  GameMgr* mgr = GameMgr::instance();
  if (!mgr) return;
  mgr->WatchVideo([](bool success, int) {
    if (!success) return;
    if (GameControl* current = GameControl::instance()) current->AddBottle();
  }, "add_bottle");
}

void UIGame::PrizesClick() {
  PrizeUnlockABTest& test = PrizeUnlockABTest::Instance();
  if (test.IsPuzzlePrizesOpen()) {
    Utils::Upload("puzzle_unlock", "100", "", "", "");
    PrizeGame::UI::PuzzlePrizesView::OpenScreen();
    return;
  }
  // Limit is a percentage of the smallest withdrawal: a minimum of 200 with a limit of 50 needs
  // 100 in cash.
  const float need = test.MinWithdrawCash() * static_cast<float>(test.Limit) * 0.01f;
  const float cash = GamePrefs::Instance().CashCount();
  // Both amounts go through the same currency conversion, so the dialog compares like with like;
  // the percentage recorded below uses the stored amounts.
  PrizeGame::UI::UnlockDialog::Open(static_cast<float>(GameMgr::GetCurrencyValue_Float(cash)),
                                   static_cast<float>(GameMgr::GetCurrencyValue_Float(need)),
                                ConfigMgr::Instance().GetMessageFormat("lucky_reward_des",
                                                                       {"", GameMgr::GetCurrencyValue(need)}));
  Utils::Upload("puzzle_unlock", std::to_string(UnlockEntrance(cash, need)), "", "", "");
}

void UIGame::TaskTargetClick() { withdraw_task_strip::ToggleDescription(*this); }

void UIGame::H5Click() { if (GameMgr* mgr = GameMgr::instance()) mgr->H5AD(false, false); }

engine::Routine UIGame::TimeRoutine() {
  const std::weak_ptr<UIGame> weak = std::static_pointer_cast<UIGame>(shared_from_this());
  while (true) {
    co_await engine::WaitForSeconds(1);
    // The strong pointer lives only for one pass and is released before the next wait; held across
    // it, it would keep the view alive for as long as the loop runs.
    auto self = weak.lock();
    if (!self) co_return;
    // Placed ahead of the board check, so the notice can appear even with no board or after the
    // game is over.
    TellIfProgressNotKept();
    GameControl* board = GameControl::instance();
    // The clock counts passes with a board in play, so it stands still once the game is over or
    // while no board exists.
    if (board && !board->IsGameOver()) {
      self->t += 1;
      if (self->timeText) self->timeText->SetText(Utils::GetTimeText_sym(self->t));
    }
  }
}

engine::Routine UIGame::BoostRoutine() {
  const std::weak_ptr<UIGame> weak = std::static_pointer_cast<UIGame>(shared_from_this());
  while (true) {
    co_await engine::WaitForSeconds(1);
    auto self = weak.lock();
    if (!self) co_return;
    const long long left = TimeControl::GetFreeAddBottleBuffTime();
    if (left > 0) {
      // The flag makes the icons switch only when the free time starts or ends, while the
      // countdown text is rewritten each second.
      if (!self->boostShown_) {
        self->boostShown_ = true;
        UIMgr::SetActive(self->freeBottle.Get(), true);
        UIMgr::SetActive(self->addBottleAdImg.Get(), false);
      }
      if (self->freeBottleText) self->freeBottleText->SetText(Utils::GetTimeText(static_cast<double>(left)));
    } else if (self->boostShown_) {
      self->boostShown_ = false;
      UIMgr::SetActive(self->freeBottle.Get(), false);
      UIMgr::SetActive(self->addBottleAdImg.Get(), true);
    }
  }
}
