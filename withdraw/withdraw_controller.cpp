/*
 * Keeps the balances as the single source that other code writes through and listens to: a set
 * value lands in the array first and its notice is raised afterwards. The search for the next card
 * joins three sources, namely the card table, the list of shown types and the stored task records,
 * so its answer changes as tasks are claimed or cleared.
 */
#include "withdraw/withdraw_controller.h"

#include <algorithm>

#include "framework/core/config_mgr.h"
#include "withdraw/withdraw_prefs.h"

namespace WithdrawComponent {

namespace {

// Guards the array index: codes 1 to 6 map to slots 0 to 5, so code 0 would otherwise read slot
// -1.
bool IsMoneyType(int moneyType) { return moneyType >= 1 && moneyType <= 6; }

}  // namespace

WithdrawController& WithdrawController::Instance() {
  static WithdrawController instance;
  return instance;
}

void WithdrawController::Init(int currency, std::optional<std::vector<int>> showTypeList) {
  Currency = currency;
  // Leaving the list out keeps the current types, while passing an empty list replaces them, after
  // which no card matches in GetNextCfgByMoneyType.
  if (showTypeList) ShowTypeList = std::move(*showTypeList);
}

std::shared_ptr<CurrencyCfg> WithdrawController::GetCurrencyCfg() const {
  return ConfigMgr::Instance().GetConfig<CurrencyCfg>(Currency);
}

std::shared_ptr<CardCfg> WithdrawController::GetNextCfgByMoneyType(int moneyType) const {
  for (const std::shared_ptr<CardCfg>& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) {
    if (card->moneyType != moneyType) continue;
    if (std::find(ShowTypeList.begin(), ShowTypeList.end(), card->showType) == ShowTypeList.end()) continue;
    // This read can also write: a card without a readable record gets an empty one stored.
    if (!WithdrawPrefs::Instance().GetWithdrawTask(card->id).HasTask()) return card;
  }
  return nullptr;
}

float WithdrawController::Balance(int moneyType) const {
  return IsMoneyType(moneyType) ? balances_[moneyType - 1] : 0.0f;
}

void WithdrawController::SetBalance(int moneyType, float value) {
  if (!IsMoneyType(moneyType)) return;
  // Stored before the notice is raised, so a listener that reads Balance gets the new value.
  balances_[moneyType - 1] = value;
  BalanceNotice(moneyType).Raise();
}

NoticeList<>& WithdrawController::BalanceNotice(int moneyType) {
  // The order must follow the money-type codes, as in balances_. The index is not checked here;
  // SetBalance has already rejected codes outside 1 to 6.
  static NoticeList<>* const kNotices[] = {&UpdateCoinNotice,   &UpdateGemNotice,    &UpdateSpecMoney1Notice,
                                           &UpdateSpecMoney2Notice, &UpdateOther1Notice, &UpdateOther2Notice};
  return *kNotices[moneyType - 1];
}

}  // namespace WithdrawComponent
