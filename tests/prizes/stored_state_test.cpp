// Reading and writing the model's stored state.
#include <string>
#include <vector>

#include "prizes/puzzle_prizes_prefs.h"
#include "tests/prizes/prize_fixture.h"

namespace {

using prize_testing::PrizeTest;
using PrizeGame::PuzzlePrizesPrefs;

// Checks how the prize model's lists go to the prefs as JSON text and come back. The tests use
// their own PrizesModel objects over the store opened by the fixture, and a second model reading
// the same prefs plays the part of the next run. A model usually reads first, is then changed, and
// writes its lists on exit or save. With a single real prize in the table, the ids drawn are known
// in advance.
class StoredStateTest : public PrizeTest {
 protected:
  // Runs after the base constructor, so this table replaces the prizes set there, while the stage
  // and weight tables stay in force.
  StoredStateTest() {
    // One real prize besides the mystic one, so a batch draws it first and then falls back.
    SetPrizes(R"([{"key": 101, "type": 1, "weight": [1, 1, 1], "param1": 1},
                  {"key": 2001, "type": 1, "weight": [0, 0, 0], "param1": 1}])");
  }
  static PuzzlePrizesPrefs& Prefs() { return PuzzlePrizesPrefs::Instance(); }
};

TEST_F(StoredStateTest, KeysCarryTheModulePrefix) {
  EXPECT_EQ(PuzzlePrizesPrefs::GetKey("_bag_goods_info_"), "_PuzzlePrizes_bag_goods_info_");
  Prefs().SetLastRefreshTime(42);
  EXPECT_EQ(CommonPrefsMgr::Instance().GetInt("_PuzzlePrizes_spin_last_refresh_time", 0), 42);
}

TEST_F(StoredStateTest, FreshOffersAreDrawnWithTheStoredBagAndEachOtherCounted) {
  Prefs().SetBagGoodsInfo(R"([{"GoodsId":101,"GoodsNum":0.45,"GoodsType":1,"IsGained":false,"Progress":45,"GetMaxNum":0.45}])");
  model.ReadPuzzlePrizesModel();
  EXPECT_NEAR(BagAmount(101), 0.45, 1e-9);
  ASSERT_EQ(model.bubbleInfos.size(), 6u);
  ASSERT_EQ(model.spinInfos.size(), 6u);
  EXPECT_EQ(Ids(model.bubbleInfos), (std::vector<int>{101, 2001, 2001, 2001, 2001, 2001}));
  EXPECT_EQ(model.bubbleGoodsIds, Ids(model.bubbleInfos)) << "the bubble batch's ids are kept, the wheel's not";
  // 45 % is below the half-way stage; with the bubble's 0.1 pending the wheel's prize is past it.
  EXPECT_FLOAT_EQ(static_cast<float>(model.bubbleInfos[0]->GoodsNum), 0.1f);
  // 0.45 stored plus 0.1 pending is 0.55, past the stage at 0.5. The weights there are [0, 1],
  // which leaves only the second reward, 0.2.
  EXPECT_FLOAT_EQ(static_cast<float>(model.spinInfos[0]->GoodsNum), 0.2f);
  // Drawn lists are written only at the next save.
  EXPECT_EQ(Prefs().BubbleGoodsInfo(), "");
}

TEST_F(StoredStateTest, SavedStateReadsBackIntoANewModel) {
  model.ReadPuzzlePrizesModel();
  model.AddGoods2BagList(2001, 0.3f, false);
  model.AddLuckyBubble(101);
  // Adding the same id twice must leave one entry, as the list read back shows.
  model.AddLuckyBubble(101);
  model.spinInfos[2]->IsGained = true;
  model.ExitPrizesModel();

  PrizeGame::PrizesModel next;
  next.ReadPuzzlePrizesModel();
  EXPECT_EQ(next.FirstLuckyBubble, std::vector<int>{101});
  EXPECT_FALSE(next.IsFirstLuckyBubble(101));
  EXPECT_TRUE(next.IsFirstLuckyBubble(102));
  ASSERT_EQ(next.bagGoodsInfos.size(), 1u);
  // 0.3 of a target of 1 is stored as 30 percent.
  EXPECT_EQ(next.bagGoodsInfos[0]->Progress, 30);
  EXPECT_NEAR(next.bagGoodsInfos[0]->GetMaxNum, 0.3, 1e-6);
  // Comparing the JSON texts compares all stored fields of the offer at once.
  EXPECT_EQ(engine::ToJsonText(*next.bubbleInfos[0]), engine::ToJsonText(*model.bubbleInfos[0]));
  EXPECT_EQ(next.bubbleGoodsIds, Ids(next.bubbleInfos)) << "read back, the ids are those of the stored offers";
  ASSERT_EQ(next.spinInfos.size(), 6u);
  EXPECT_TRUE(next.spinInfos[2]->IsGained);
}

TEST_F(StoredStateTest, AnEmptyListLeavesItsStoredTextAlone) {
  Prefs().SetBagGoodsInfo("[{\"GoodsId\":101,\"GoodsNum\":0.1}]");
  // This model has read nothing, so its lists are empty. Saving skips them and does not overwrite
  // the stored bag.
  model.SavePuzzlePrizesModel();
  EXPECT_EQ(Prefs().BagGoodsInfo(), "[{\"GoodsId\":101,\"GoodsNum\":0.1}]");
  EXPECT_EQ(Prefs().LuckyBubbleInfo(), "");
}

TEST_F(StoredStateTest, UnreadableStoredTextsCountAsEmpty) {
  Prefs().SetBagGoodsInfo("{not json");
  // Valid JSON, unlike the other three, but without offers: it too must lead to six fresh ones.
  Prefs().SetBubbleGoodsInfo("[]");
  Prefs().SetSpinGoodsInfo("nonsense");
  Prefs().SetLuckyBubbleInfo("[1,");
  model.ReadPuzzlePrizesModel();
  EXPECT_TRUE(model.bagGoodsInfos.empty());
  EXPECT_TRUE(model.FirstLuckyBubble.empty());
  EXPECT_EQ(model.GetBubbleInfos().size(), 6u);
  EXPECT_EQ(model.GetSpinInfos().size(), 6u);
  EXPECT_TRUE(log.HasError("cannot be read"));
}

TEST_F(StoredStateTest, RefreshingTheWheelDrawsAndStoresSixNewSlots) {
  model.ReadPuzzlePrizesModel();
  model.RefreshSpinInfos(false);
  ASSERT_EQ(model.spinInfos.size(), 6u);
  PrizeGame::PrizesModel next;
  // GetSpinInfos is called without ReadPuzzlePrizesModel, and no save stands between the refresh
  // and this read.
  EXPECT_EQ(Ids(next.GetSpinInfos()), Ids(model.spinInfos));
}

}  // namespace
