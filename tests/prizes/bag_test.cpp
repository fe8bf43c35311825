// Adding to the bag, claiming and the progress records.
#include <string>
#include <vector>

#include "framework/ui/base_view.h"
#include "tests/prizes/prize_fixture.h"

namespace {

using prize_testing::PrizeTest;
using prize_testing::Record;

// Follows pieces through the prize model's bag: adding, claiming against a target, removing and
// reporting. AddGoods2BagList changes the amount, tells registered views and files a record for
// each whole percent newly reached, while GiveOutRewards and RemoveGoodsByBagList lower the amount
// afterwards. Prize 101 shows the ordinary limit at the target, and 2001, the mystic prize, is
// free of it. The parameterised cases cover the rule for adding, and the separate tests cover the
// rest.
struct AddCase {
  const char* name;
  int goodsId;
  std::vector<float> pieces;
  double expected;
};

class BagAddTest : public PrizeTest, public ::testing::WithParamInterface<AddCase> {};

// A piece is refused whole, not cut to fit, when it would bring a held amount to the target of 1:
// 0.8 + 0.2 stays 0.8, but 0.8 + 0.1 gives 0.9. With nothing held yet, a first piece of 1.5 is
// kept. The mystic prize just adds up: 0.8 + 0.5 + 0.9 = 2.2.
TEST_P(BagAddTest, KeepsAPrizeBelowItsTargetUnlessItsFirstPieceReachesIt) {
  const AddCase& c = GetParam();
  for (float piece : c.pieces) model.AddGoods2BagList(c.goodsId, piece, false);
  EXPECT_NEAR(BagAmount(c.goodsId), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BagAddTest,
    ::testing::Values(AddCase{"PieceThatWouldCompleteIsRefused", 101, {0.8f, 0.2f}, 0.8},
                      AddCase{"PieceBelowTargetIsAdded", 101, {0.8f, 0.1f}, 0.9},
                      AddCase{"FirstPieceMayPassTheTarget", 101, {1.5f}, 1.5},
                      AddCase{"MysticGrowsPastItsTarget", 2001, {0.8f, 0.5f, 0.9f}, 2.2}),
    [](const auto& info) { return std::string(info.param.name); });

// A view that keeps the data-update codes it receives.
class UpdateLog : public BaseView {
 public:
  std::string Path() const override { return "UI/Test"; }
  EViewType ViewType() const override { return EViewType::Main; }
  void Init() override {}
  void OnShow() override {}
  void OnClose() override {}
  void OnDestroy() override {}
  void UpdateData(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// Three calls give two codes, because the unknown id 999 changes nothing. The removal asks for 1
// while only 0.5 is held and still counts as a change.
TEST_F(PrizeTest, RegisteredViewsHearOfEveryBagChange) {
  auto view = std::make_shared<UpdateLog>();
  model.RegisterDataUpdate(view);
  model.AddGoods2BagList(101, 0.5f, false);
  model.AddGoods2BagList(999, 0.5f, false);
  model.RemoveGoodsByBagList(101, 1);
  EXPECT_EQ(view->codes, (std::vector<int>{1001, 1001}));
}

TEST_F(PrizeTest, AnUnknownGoodsIdChangesNothingAndReportsNothing) {
  model.AddGoods2BagList(999, 0.5f, false);
  EXPECT_TRUE(model.bagGoodsInfos.empty());
  EXPECT_TRUE(face->records.empty());
  EXPECT_FLOAT_EQ(model.GetGoodsNumByGoodsId(999), 0.0f);
}

// The last argument lifts the limit: with false, the 0.5 on top of 0.8 would be refused.
TEST_F(PrizeTest, DebugAddsPastTheTarget) {
  model.AddGoods2BagList(101, 0.8f, false);
  model.AddGoods2BagList(101, 0.5f, true);
  EXPECT_NEAR(BagAmount(101), 1.3, 1e-6);
}

TEST_F(PrizeTest, EachWholePercentIsReportedOnceInOrder) {
  model.AddGoods2BagList(101, 1.5f, false);
  // One piece of 1.5 passes 150 whole percents, so a single call files 150 records, numbered "1"
  // to "150". The ASSERT stops the test before the loop if the count is off.
  ASSERT_EQ(face->records.size(), 150u);
  for (size_t i = 0; i < face->records.size(); ++i) {
    EXPECT_EQ(face->records[i], (Record{"puzzle_balance", std::to_string(i + 1), "Phone"}));
  }
  // The claim lowers the amount, not the highest amount: no percent is reported again.
  model.GiveOutRewards(101, 1, 1);
  EXPECT_NEAR(BagAmount(101), 0.5, 1e-6);
  EXPECT_EQ(face->records.size(), 150u);
}

TEST_F(PrizeTest, MysticProgressRecordsUseTheMysticName) {
  // The second percent is an edge case: 0.02f is stored slightly below 0.02, and its record is
  // still expected.
  model.AddGoods2BagList(2001, 0.02f, false);
  EXPECT_EQ(face->records, (std::vector<Record>{{"puzzle_balance", "1", "Lucky Puzzle"},
                                               {"puzzle_balance", "2", "Lucky Puzzle"}}));
}

TEST_F(PrizeTest, ClaimingSubtractsTheTargetCallsBackAndStoresTheBag) {
  std::vector<std::pair<int, int>> rewards;
  model.InitPrizesModel([&](int id, int amount) { rewards.emplace_back(id, amount); });
  model.AddGoods2BagList(2001, 1.25f, false);
  model.GiveOutRewards(2001, 1, 1);
  // The claim takes the target off and keeps the rest: 1.25 - 1 = 0.25.
  EXPECT_NEAR(BagAmount(2001), 0.25, 1e-6);
  EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{2001, 1}}));
  EXPECT_NE(PrizeGame::PuzzlePrizesPrefs::Instance().BagGoodsInfo().find("\"GoodsId\":2001"), std::string::npos);
}

// The reward callback does not depend on the subtraction. It runs once even though the amount
// stays 2.0, so a call is no proof that the bag shrank.
TEST_F(PrizeTest, ClaimingAPrizeHeldTwiceOverLeavesItButStillRewards) {
  int rewarded = 0;
  model.SetRewardCallBack([&](int, int) { ++rewarded; });
  model.AddGoods2BagList(102, 2.0f, false);
  model.GiveOutRewards(102, 5, 1);
  EXPECT_NEAR(BagAmount(102), 2.0, 1e-6);
  EXPECT_EQ(rewarded, 1);
}

TEST_F(PrizeTest, RemovingDropsAnEntryThatReachesZero) {
  model.AddGoods2BagList(2001, 3.0f, false);
  model.RemoveGoodsByBagList(2001, 1);
  EXPECT_NEAR(BagAmount(2001), 2.0, 1e-6);
  model.RemoveGoodsByBagList(2001, 2);
  // BagAmount answers -1 for a prize with no entry, which tells a removed entry from one left at
  // 0.
  EXPECT_EQ(BagAmount(2001), -1);
  // Removing a prize that has no entry must simply do nothing.
  model.RemoveGoodsByBagList(999, 1);
}

TEST_F(PrizeTest, GoodsByTypeListsTheBagEntriesOfThatType) {
  model.AddGoods2BagList(101, 0.1f, false);
  model.AddGoods2BagList(102, 0.1f, false);
  model.AddGoods2BagList(2001, 0.1f, false);
  EXPECT_EQ(Ids(model.GetGoodsByGoodsType(1)), (std::vector<int>{101, 2001}));
  EXPECT_EQ(Ids(model.GetGoodsByGoodsType(2)), (std::vector<int>{102}));
}

}  // namespace
