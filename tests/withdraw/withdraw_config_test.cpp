// The withdraw component's records, the payment-method table and the controller's balances.
#include "tests/withdraw/withdraw_fixture.h"
#include "withdraw/const_method_type.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/withdraw_controller.h"

namespace {

using WithdrawComponent::CardCfg;
using WithdrawComponent::ConstMethodType;
using WithdrawComponent::CurrencyCfg;
using WithdrawComponent::OrderCfg;
using WithdrawComponent::WithdrawController;

class WithdrawConfigTest : public withdraw_testing::WithdrawTest {};

// Names are matched whole and with case, without trimming; whatever does not match gives -1, the
// empty text included.
TEST_F(WithdrawConfigTest, PaymentMethodsAreKnownByTheirExactLowerCaseNames) {
  const std::pair<const char*, int> cases[] = {
      {"paypal", 1},  {"multibanco", 13}, {"wechatpay", 24}, {"roblox", 34}, {"PayPal", -1},
      {" paypal", -1}, {"", -1},          {"venmo", -1},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(ConstMethodType::GetMethodType(name), code) << name;
}

TEST_F(WithdrawConfigTest, CountryMethodsAreParsedOnceAndKeptForTheRun) {
  ConfigMgr::Instance().InitCoinfig<CurrencyCfg>(R"([
    {"key": 1, "country_code": "US", "currency_symbol": "$", "from_dollar_ratio": 1, "country_method": "1,5,6"},
    {"key": 2, "country_code": "BR", "currency_symbol": "R$", "from_dollar_ratio": 5, "country_method": "8,x,,2"}])");
  const std::shared_ptr<CurrencyCfg> us = ConfigMgr::Instance().GetConfig<CurrencyCfg>(1);
  EXPECT_EQ(us->CountryMethods(), (std::vector<int>{1, 5, 6}));
  // The first CountryMethods call keeps its parsed list in the row, so this change of the text has
  // no effect any more.
  us->country_method = "2";
  EXPECT_EQ(us->CountryMethods(), (std::vector<int>{1, 5, 6}));
  // Of 8,x,,2 the empty piece is skipped and x is skipped with a logged error, leaving 8 and 2.
  EXPECT_EQ(ConfigMgr::Instance().GetConfig<CurrencyCfg>(2)->CountryMethods(), (std::vector<int>{8, 2}));
  EXPECT_TRUE(log.HasError("\"x\""));
}

TEST_F(WithdrawConfigTest, TheLocalNeedFollowsTheCurrentCurrency) {
  ConfigMgr::Instance().InitCoinfig<CurrencyCfg>(R"([
    {"key": 1, "country_code": "US", "currency_symbol": "$", "from_dollar_ratio": 1, "country_method": "1"},
    {"key": 7, "country_code": "BR", "currency_symbol": "R$", "from_dollar_ratio": 5.5, "country_method": "8"}])");
  WithdrawController& controller = WithdrawController::Instance();
  const std::shared_ptr<CardCfg> card = ConfigMgr::Instance().GetConfig<CardCfg>(4);
  // Init selects the row by its key, not its position. The need is worked out at each call, 10 *
  // 5.5 = 55 here, so the card fetched before follows later changes of currency.
  controller.Init(7);
  EXPECT_DOUBLE_EQ(card->TurlyNeed(), 55.0);
  EXPECT_EQ(controller.GetCurrencyCfg()->country_code, "BR");
  controller.Init(42);
  EXPECT_EQ(controller.GetCurrencyCfg(), nullptr);
  EXPECT_DOUBLE_EQ(card->TurlyNeed(), 10.0) << "without a currency row the need stays in dollars";
  // The controller outlives the test, so the dollar row's key is put back for the tests that
  // follow.
  controller.Init(1);
}

TEST_F(WithdrawConfigTest, StageStepsStayInTheirRangeAndTheLastStageStandsStill) {
  // deliveryNumMax is excluded from the draw: 10 to 20 gives 10 to 19.
  OrderCfg moving;
  moving.deliveryNumMin = 10;
  moving.deliveryNumMax = 20;
  for (int i = 0; i < 200; ++i) {
    const int step = moving.GetDeliveryNum();
    ASSERT_GE(step, 10);
    ASSERT_LE(step, 19);
  }
  OrderCfg even = moving;
  // Equal bounds hold no number with the upper one excluded, so the lower bound itself is
  // returned.
  even.deliveryNumMax = 10;
  EXPECT_EQ(even.GetDeliveryNum(), 10);
  OrderCfg last = moving;
  // A deliveryNumMax of 0 marks the last stage and gives step 0, even though deliveryNumMin is
  // still 10.
  last.deliveryNumMax = 0;
  EXPECT_TRUE(last.IsTheLast());
  EXPECT_EQ(last.GetDeliveryNum(), 0);
  EXPECT_FALSE(moving.IsTheLast());
}

TEST_F(WithdrawConfigTest, EveryBalanceSetRaisesItsOwnNoticeEvenWhenUnchanged) {
  WithdrawController& controller = WithdrawController::Instance();
  int coins = 0, gems = 0;
  const int coinId = WithdrawController::UpdateCoinNotice.Add([&] { ++coins; });
  const int gemId = WithdrawController::UpdateGemNotice.Add([&] { ++gems; });
  controller.SetGem(2.5f);
  controller.SetGem(2.5f);
  controller.SetCoin(120.0f);
  WithdrawController::UpdateCoinNotice.Remove(coinId);
  WithdrawController::UpdateGemNotice.Remove(gemId);
  EXPECT_EQ(gems, 2);
  EXPECT_EQ(coins, 1);
  EXPECT_FLOAT_EQ(controller.Gem(), 2.5f);
  EXPECT_FLOAT_EQ(controller.Balance(1), 120.0f);
  controller.SetBalance(9, 1.0f);  // not a money type
  EXPECT_EQ(controller.Balance(9), 0.0f);
}

TEST_F(WithdrawConfigTest, TheNextCardOfAMoneyTypeIsTheFirstShownOneWithoutTask) {
  WithdrawController& controller = WithdrawController::Instance();
  // Of money type 2 the table has cards 2 and 4, and a card holding a task is passed over, until
  // none is left and the result is null.
  EXPECT_EQ(controller.GetNextCfgByMoneyType(2)->id, 2);
  Hold(2, 1);
  EXPECT_EQ(controller.GetNextCfgByMoneyType(2)->id, 4);
  Hold(4, 2);
  EXPECT_EQ(controller.GetNextCfgByMoneyType(2), nullptr);
  controller.Init(1, std::vector<int>{2});
  EXPECT_EQ(controller.GetNextCfgByMoneyType(1), nullptr) << "cards of showType 1 are not shown";
  // Shown types stay set in the shared controller until another list is given, so 1 is restored
  // explicitly; the next Init without a list would have kept 2 and hidden the cards from later
  // tests.
  controller.Init(1, std::vector<int>{1});
  controller.Init(1);
  EXPECT_EQ(controller.ShowTypeList, std::vector<int>{1}) << "Init without a list keeps the shown types";
}

}  // namespace
