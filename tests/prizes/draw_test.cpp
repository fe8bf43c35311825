// The weighted draws of prizes and piece amounts.
#include <algorithm>
#include <vector>

#include "prizes/puzzle_utils.h"
#include "tests/prizes/prize_fixture.h"

namespace {

using prize_testing::PrizeTest;
using PrizeGame::PuzzleUtils;

// Tests the random draws on two levels: the PuzzleUtils helpers with weights passed in directly,
// and the model, which first turns progress into weights and then draws a prize or an amount.
// Progress adds offers not yet gained to what the bag holds, so the tests fill both before they
// draw. When no weight is left, a prize draw falls back to the mystic piece and an amount draw
// gives 0.
TEST(PuzzleUtilsTest, WeightedPickNeverPicksAZeroWeightAndGivesMinusOneWithoutWeight) {
  // A fixed seed makes the run repeatable, so the frequency check below can't fail by chance now
  // and then.
  engine::Random::Shared().InitState(3);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(PuzzleUtils::RandomByWeight({0, 5, 0}), 1);
  EXPECT_EQ(PuzzleUtils::RandomByWeight({0, 0, 0}), -1);
  EXPECT_EQ(PuzzleUtils::RandomByWeight({}), -1);
  int counts[2] = {};
  for (int i = 0; i < 4000; ++i) ++counts[PuzzleUtils::RandomByWeight({1, 3})];
  // Weights 1 and 3 give index 1 a share of 3/4. Over 4000 draws the standard deviation is about
  // 0.007, so 0.04 leaves ample room.
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.04);
}

TEST(PuzzleUtilsTest, ShuffleKeepsTheItemsInPlace) {
  std::vector<int> one{7};
  // Comparing addresses shows that the given vector itself is returned and not a copy.
  EXPECT_EQ(&PuzzleUtils::Shuffle(one), &one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  PuzzleUtils::Shuffle(many);
  // Sorting a copy shows that no item was lost or doubled. The shuffled order itself is not
  // checked.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

struct StageCase {
  float amount;
  int expectedWeight;
};

class StageTest : public PrizeTest, public ::testing::WithParamInterface<StageCase> {};

// 0.296 rounds to 30 percent and reaches the stage with weight 20, while 0.294 rounds to 29 and
// stays at weight 10. Amounts at or past the target, 1.0 and 1.4, both use weight 30.
TEST_P(StageTest, ProgressRoundsToTheNearestPercentBeforeChoosingTheStage) {
  model.AddGoods2BagList(101, GetParam().amount, false);
  EXPECT_EQ(model.GetCurPuzzleTypeWeights(0, 0, false), (std::vector<int>{GetParam().expectedWeight, 10, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StageTest,
                         ::testing::Values(StageCase{0.296f, 20}, StageCase{0.294f, 10}, StageCase{1.0f, 30},
                                           StageCase{1.4f, 30}));

TEST_F(PrizeTest, OffersCountAsCollectedAndAMysticPieceLeavesItselfOut) {
  model.AddGoods2BagList(101, 0.2f, false);
  model.bubbleInfo = std::make_shared<PrizeGame::PuzzleInfo>(PrizeGame::PuzzleInfo{101, 0.2});
  // The 0.2 in the bag and the 0.2 on offer add up to 0.4. Once the offer is marked as gained it
  // drops out of the sum, so it is not counted twice.
  EXPECT_FLOAT_EQ(model.GetGamePuzzlePrizesCount(101, false), 0.4f);
  model.bubbleInfo->IsGained = true;
  EXPECT_FLOAT_EQ(model.GetGamePuzzlePrizesCount(101, false), 0.2f);
  // A mystic offer counts for its own prize only as a single piece.
  model.spinInfos.push_back(std::make_shared<PrizeGame::PuzzleInfo>(PrizeGame::PuzzleInfo{2001, 0.6}));
  EXPECT_FLOAT_EQ(model.GetPuzzlePrizesNumber(2001), 0.0f);
  model.AddGoods2BagList(2001, 0.6f, false);
  EXPECT_FLOAT_EQ(model.RandomPuzzleNumber(2001, 0, 0, false), 0.2f);
  // Bag and offers are the same as in the call before, so the change from 0.2 to 0.1 comes from
  // the second and third arguments alone.
  EXPECT_FLOAT_EQ(model.RandomPuzzleNumber(2001, 2001, 0.6f, false), 0.1f);
}

TEST_F(PrizeTest, WithoutWeightsEveryDrawGivesTheMysticPiece) {
  SetPrizes(R"([{"key": 101, "weight": [0, 0, 0], "param1": 1}, {"key": 2001, "type": 1, "weight": [0, 0, 0], "param1": 1}])");
  // Parentheses make six copies of 2001; braces would make a list of two numbers.
  EXPECT_EQ(Ids(model.GetRandomPuzzle(6, true, false)), std::vector<int>(6, 2001));
  const auto piece = model.RandomOncePuzzle(0, 0, false);
  EXPECT_EQ(piece->GoodsId, 2001);
  EXPECT_EQ(piece->GoodsType, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(piece->GoodsNum), 0.1f);
}

TEST_F(PrizeTest, ABatchDrawsEachPrizeOnceThenFallsBackToTheMysticPiece) {
  for (int run = 0; run < 20; ++run) {
    std::vector<int> ids = Ids(model.GetRandomPuzzle(4, false, false));
    std::sort(ids.begin(), ids.end());
    // Prizes 101 and 102 can each appear once, so the other two of the four places hold 2001. The
    // ids are sorted because the order of the draw is random.
    ASSERT_EQ(ids, (std::vector<int>{101, 102, 2001, 2001}));
  }
}

TEST_F(PrizeTest, AnAmountDrawWithoutWeightGivesZero) {
  ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::PuzzleWeightCfg>(R"([{"id": 1, "stage": 0, "weight": [0, 0]}])");
  EXPECT_FLOAT_EQ(model.RandomPuzzleNumber(101, 0, 0, false), 0.0f);
  // An id that names no prize gives 0 as well, not an error.
  EXPECT_FLOAT_EQ(model.RandomPuzzleNumber(999, 0, 0, false), 0.0f);
}

TEST_F(PrizeTest, StartPointIsADefaultUntilPointsAreGiven) {
  EXPECT_EQ(model.RandomStartPos(), glm::vec3(130, 302, 0));
  model.AddStartPosition({{1, 2, 0}, {3, 4, 0}});
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 point = model.RandomStartPos();
    ASSERT_TRUE(point == glm::vec3(1, 2, 0) || point == glm::vec3(3, 4, 0));
  }
}

}  // namespace
