#pragma once
// The withdraw component's controller: the current currency, the cards the list shows, the six
// balances the host game pushes in, and the component's notices.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "withdraw/card_cfg.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/notice_list.h"
#include "withdraw/task_cfg.h"

namespace WithdrawComponent {

/// The withdraw component's controller (see the file's head). Main thread only.
class WithdrawController {
 public:
  static WithdrawController& Instance();

  /// Sets the currency key; replaces the shown card types only when a list is given.
  void Init(int currency, std::optional<std::vector<int>> showTypeList = std::nullopt);
  /// Sets the campaign whose payment method is offered first.
  void SetCampaign(std::string campaign) { Campaign = std::move(campaign); }
  /// The row of the current currency key, or none.
  std::shared_ptr<CurrencyCfg> GetCurrencyCfg() const;
  /// The first card in table order that the list shows, paid from that money type, without a task.
  std::shared_ptr<CardCfg> GetNextCfgByMoneyType(int moneyType) const;

  /// The balance of a money type (1 to 6); 0 for any other code.
  float Balance(int moneyType) const;
  /// Keeps the balance of a money type and raises its notice, also when the value is unchanged;
  /// other codes are ignored.
  void SetBalance(int moneyType, float value);

  /// Typed shorthands for `Balance` and `SetBalance` of each money type.
  float Coin() const { return Balance(static_cast<int>(MoneyType::Coin)); }
  void SetCoin(float value) { SetBalance(static_cast<int>(MoneyType::Coin), value); }
  float Gem() const { return Balance(static_cast<int>(MoneyType::Gem)); }
  void SetGem(float value) { SetBalance(static_cast<int>(MoneyType::Gem), value); }
  float SpecMoney1() const { return Balance(static_cast<int>(MoneyType::SpecMoney1)); }
  void SetSpecMoney1(float value) { SetBalance(static_cast<int>(MoneyType::SpecMoney1), value); }
  float SpecMoney2() const { return Balance(static_cast<int>(MoneyType::SpecMoney2)); }
  void SetSpecMoney2(float value) { SetBalance(static_cast<int>(MoneyType::SpecMoney2), value); }
  float Other1() const { return Balance(static_cast<int>(MoneyType::Other1)); }
  void SetOther1(float value) { SetBalance(static_cast<int>(MoneyType::Other1), value); }
  float Other2() const { return Balance(static_cast<int>(MoneyType::Other2)); }
  void SetOther2(float value) { SetBalance(static_cast<int>(MoneyType::Other2), value); }

  /// Key of the current CurrencyCfg row.
  int Currency = 1;
  /// The card showType values the list shows.
  std::vector<int> ShowTypeList{1};
  /// A campaign whose payment method is offered first.
  std::string Campaign;
  /// Shows Gem progress as bare numbers instead of local money.
  bool ProgressWithoutCurrency = false;

  /// Raised when that balance is set.
  static inline NoticeList<> UpdateCoinNotice;
  static inline NoticeList<> UpdateGemNotice;
  static inline NoticeList<> UpdateSpecMoney1Notice;
  static inline NoticeList<> UpdateSpecMoney2Notice;
  static inline NoticeList<> UpdateOther1Notice;
  static inline NoticeList<> UpdateOther2Notice;
  /// A card's task changed by a claim; the card's id.
  static inline NoticeList<int> UpdateTaskitemNotice;
  /// A card got a new task from a claim.
  static inline NoticeList<> CreateNewTaskNotice;
  /// A card's task timed out; the card's id.
  static inline NoticeList<int> TaskTimeOutNotice;
  /// The task progress was stored, or reached a task's need on the claim dialog.
  static inline NoticeList<> UpdateTaskProgressNotice;
  /// An accepted claim, after the card got its task.
  using GetTaskCallBack = NoticeList<const CardCfg&, const TaskCfg&>::Callback;
  static inline NoticeList<const CardCfg&, const TaskCfg&> GetTaskCallBackNotice;
  /// The withdraw screen closed; whether a task was taken while it was open.
  static inline NoticeList<bool> CloseWithdrawComponentNotice;

 private:
  static NoticeList<>& BalanceNotice(int moneyType);

  std::array<float, 6> balances_{};
};

}  // namespace WithdrawComponent
