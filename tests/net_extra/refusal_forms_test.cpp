// The further clients against the stand-in when it refuses them (their send times an hour off its
// clock): each family's refusal reaches its client in the family's own error form, so the client
// reads the refusal's code, reports it, and where the code says so logs in again.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net_extra/coinmere/game_web_api.h"
#include "net_extra/logic/account_web_api.h"
#include "net_extra/logic/lottery_web_api.h"
#include "net_extra/payment/pay_gateway_web_api.h"
#include "net_extra/reefhall/reefhall_web_api.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::Contains;
using ::testing::Pair;

class RefusalFormsTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    RecordErrorReports();
    server_->SetClock([] { return kGameClockStart + 3600 * 1000; });
  }
  void TearDown() override {
    Coinmere::GameWebApi::onReLogin = nullptr;
    ExtraTest::TearDown();
  }
};

TEST_F(RefusalFormsTest, EachFamilysClientReadsTheCodeOfAStaleRequestsRefusal) {
  int coinmereReLogins = 0;
  Coinmere::GameWebApi::onReLogin = [&] { ++coinmereReLogins; };
  Coinmere::GameWebApi coinmere(GameRow(7));
  EXPECT_FALSE(Await(coinmere.GetUserInfo(nullptr, false)));
  ASSERT_TRUE(coinmere.LastResponse());
  EXPECT_EQ(coinmere.LastResponse()->error_code, 2001);
  EXPECT_EQ(coinmereReLogins, 1);
  EXPECT_THAT(errorReports, Contains(Pair("Bingo_-api-v1-user", "2001")));

  std::vector<int> reefhallReLogins;
  Reefhall::GameWebApi reefhall(GameRow(8));
  reefhall.onReLogin = [&](int code) { reefhallReLogins.push_back(code); };
  EXPECT_FALSE(Await(reefhall.GetUserInfo(nullptr, false)));
  EXPECT_EQ(reefhallReLogins, std::vector<int>{2001});

  Logic::LotteryWebApi lottery(GameRow(9));
  EXPECT_EQ(Await(lottery.GetLotteryActivity(false)).first, 20000);
  EXPECT_THAT(errorReports, Contains(Pair("Lottery_-api-v3-lottery", "20000")));

  Logic::AccountWebApi account(Logic::AccountCfg{GameRow(10)});
  EXPECT_FALSE(Await(account.LoginVisitor(false)));
  EXPECT_EQ(account.LoginErrorCode(), 401);
  EXPECT_THAT(errorReports, Contains(Pair("Account_-v3-visitor-login", "UNAUTHORIZED")));

  Payment::PayGatewayWebApi gateway(GameRow(11), "acct-3");
  const Payment::PreOrderInfo order = Payment::PreOrderInfo::parseGoogle("coins", 199, "pack-1", "Coins", "USD", "", {});
  EXPECT_EQ(Await(gateway.GetOrderId(order)).first, "UNAUTHORIZED");

  for (const backend::ReceivedRequest& seen : server_->Received()) EXPECT_EQ(seen.status, 401) << seen.target;
}

}  // namespace
}  // namespace NetLayer::test
