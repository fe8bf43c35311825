// The play screen's withdraw side: the card-need routines the reward screens turn balances into
// progress with, and the task strip (the developer panel carries one too) that shows how many won
// levels the next withdraw card needs.
#include <climits>

#include "engine/base/format.h"
#include "engine/base/number_format.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/screens/ui_game.h"
#include "game/screens/withdraw_task_strip.h"
#include "withdraw/card_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_prefs.h"

using WithdrawComponent::CardCfg;
using WithdrawComponent::TaskCfg;
using WithdrawComponent::WithdrawPrefs;

namespace {

// Works out what the withdraw cards still ask of the player, both as a target need for one kind of
// goods and as the task strip's win count, price and bar. Card and task rows come from the config,
// while the task a card holds and the wins so far come from the stored withdraw prefs. The need
// routines first look at cards without a task. The strip starts from tasks already held, then
// falls back to the unaccepted stack. Its functions find their objects by path under the view they
// are given, so they keep no state between calls.
std::vector<std::shared_ptr<CardCfg>> CardsOf(int goodsType) {
  std::vector<std::shared_ptr<CardCfg>> cards;
  for (const std::shared_ptr<CardCfg>& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) {
    if (card->moneyType == goodsType) cards.push_back(card);
  }
  return cards;
}

// Task id 0 is a real task; only a negative id means the card holds none.
bool TaskTaken(const CardCfg& card) { return WithdrawPrefs::Instance().GetWithdrawTask(card.id).TaskId >= 0; }

// A task without a config row needs 0 wins, so the strip's search below passes over it as already
// met.
int TaskNeed(int taskId) {
  std::shared_ptr<TaskCfg> task = ConfigMgr::Instance().GetConfig<TaskCfg>(taskId);
  return task ? task->need : 0;
}

}  // namespace

// Despite the name this picks the smallest need among cards without a task. With needs 300
// (taken), 500 and 800 it returns the 500 card. On a tie the first in config order stays, and null
// means every card of the kind is taken or there is none.
std::shared_ptr<CardCfg> UIGame::GetCardCfgMaxNeed_TaskId0(int goodsType) {
  std::shared_ptr<CardCfg> best;
  for (const std::shared_ptr<CardCfg>& card : CardsOf(goodsType)) {
    if (!TaskTaken(*card) && (!best || card->need < best->need)) best = card;
  }
  return best;
}

// Once every card of the kind holds a task, the largest need stands in as the target. The result
// is 0 when the kind has no cards, so check it before dividing by it.
int UIGame::GetCardCfgMaxNeed(int goodsType) {
  if (std::shared_ptr<CardCfg> open = GetCardCfgMaxNeed_TaskId0(goodsType)) return open->need;
  std::shared_ptr<CardCfg> largest;
  for (const std::shared_ptr<CardCfg>& card : CardsOf(goodsType)) {
    if (!largest || card->need > largest->need) largest = card;
  }
  return largest ? largest->need : 0;
}

void UIGame::WithDrawProgressUpdate() { withdraw_task_strip::Update(*this); }

namespace withdraw_task_strip {

void Update(const BaseView& view) {
  if (!GiftCardABTest::Instance().bSwitch) return;
  engine::GameObject* strip = view.Find("Panel/WithdrawTask");
  if (!strip) return;
  WithdrawPrefs& prefs = WithdrawPrefs::Instance();
  const int progress = prefs.TaskProgress();
  const auto cards = ConfigMgr::Instance().GetAllConfig<CardCfg>();
  // INT_MAX marks that nothing is chosen yet. The loop keeps the lowest held task id whose need is
  // above the progress: with 7 wins, task 2 needing 5 is passed over and task 4 needing 12 is
  // chosen.
  int chosen = INT_MAX;
  for (const std::shared_ptr<CardCfg>& card : cards) {
    const int taskId = prefs.GetWithdrawTask(card->id).TaskId;
    if (taskId >= 0 && taskId < chosen && TaskNeed(taskId) > progress) chosen = taskId;
  }
  if (chosen == INT_MAX) {
    if (prefs.TaskStack_UnAccept().empty()) {
      strip->SetActive(false);
      return;
    }
    chosen = prefs.TaskStack_UnAccept().back();
  }
  const int need = TaskNeed(chosen);
  std::shared_ptr<CardCfg> card;
  for (const std::shared_ptr<CardCfg>& c : cards) {
    // The need test matters only for an id taken from the stack. If its need is already met, no
    // holder is accepted and the first card without a task is used instead.
    if (prefs.GetWithdrawTask(c->id).TaskId == chosen && need > progress) {
      card = c;
      break;
    }
  }
  if (!card) {
    for (const std::shared_ptr<CardCfg>& c : cards) {
      if (!TaskTaken(*c)) {
        card = c;
        break;
      }
    }
  }
  if (!card) {
    strip->SetActive(false);
    return;
  }
  auto currency = WithdrawComponent::WithdrawController::Instance().GetCurrencyCfg();
  // Without a currency row the price stays in dollars at ratio 1.
  const std::string symbol = currency ? currency->currency_symbol : "$";
  const double ratio = currency ? currency->from_dollar_ratio : 1;
  const std::string price = engine::FormatNumber(card->price * ratio, "0.##").ValueOr("0");
  if (auto* warn = view.Find<engine::Text>("Panel/WithdrawTask/TaskTargetWarn/Text")) {
    warn->SetText(ConfigMgr::Instance().GetMessageFormat(
        "task_des_main", {need, "<color=#94C212>" + symbol + price + "</color>"}));
  }
  strip->SetActive(true);
  if (auto* fillImage = view.Find<engine::Image>("Panel/WithdrawTask/TaskTargetBt/Fill")) {
    // The need can be 0 when the chosen task has no config row, hence the guard. The casts keep 7
    // of 12 from becoming 0 in integer division.
    fillImage->SetFillAmount(need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 0);
  }
  if (auto* text = view.Find<engine::Text>("Panel/WithdrawTask/TaskTargetBt/Text")) {
    text->SetText(engine::Format("{0}/{1}", progress, need));
  }
}

void ToggleDescription(const BaseView& view) {
  if (engine::GameObject* warn = view.Find("Panel/WithdrawTask/TaskTargetWarn")) warn->SetActive(!warn->activeSelf());
}

// The result tells whether the switch is on, not whether the warning object was found.
bool ShowDiamondWarn(const BaseView& view) {
  if (!GiftCardABTest::Instance().bSwitch) return false;
  UIMgr::SetActive(view.Find("Panel/Diamond/Warn"), true);
  return true;
}

}  // namespace withdraw_task_strip
