// Localised texts, names and icons of the prizes.
#include <string>

#include "prizes/puzzle_utils.h"
#include "tests/prizes/prize_fixture.h"

namespace {

using prize_testing::PrizeTest;
using PrizeGame::PuzzleUtils;

// Looks up prize texts by message id and prize names and icons by goods id, and compares them with
// fixed strings. The language comes from the fixture's `face`, which a test sets before calling
// GetMessage; a second lookup in the same test follows a changed language. Goods lookups go
// through the fixture's `model`, whose mystic list decides whether a piece shows its own name.
struct LanguageCase {
  const char* language;
  const char* expected;
};

class LanguageTest : public PrizeTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, SystemLanguageChoosesTheColumn) {
  face->language = GetParam().language;
  EXPECT_EQ(PuzzleUtils::GetMessage(301), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTest,
                         ::testing::Values(LanguageCase{"Chinese", "手机"}, LanguageCase{"ChineseSimplified", "手机"},
                                           LanguageCase{"ChineseTraditional", "手機"}, LanguageCase{"German", "Handy"},
                                           LanguageCase{"English", "Phone"}, LanguageCase{"Korean", "Phone"},
                                           LanguageCase{"Unknown", "Phone"},
                                           // No French text: the default text, not a blank label.
                                           LanguageCase{"French", "Phone"}));

TEST_F(PrizeTest, AnUnidentifiedLanguageReadsTheFarsiColumnOnlyWhenAsked) {
  face->language = "Unknown";
  PrizeGame::PrizesModel::Instance().isFALanguage = true;
  const std::string farsi = PuzzleUtils::GetMessage(301);
  face->language = "English";
  const std::string english = PuzzleUtils::GetMessage(301);
  // The flag sits on a singleton and could outlive this test, so it is cleared once both lookups
  // are done. English still read "Phone" with the flag on.
  PrizeGame::PrizesModel::Instance().isFALanguage = false;
  EXPECT_EQ(farsi, "Gooshi");
  EXPECT_EQ(english, "Phone");
}

TEST_F(PrizeTest, AMissingMessageIsEmpty) { EXPECT_EQ(PuzzleUtils::GetMessage(999), ""); }

TEST_F(PrizeTest, MysticPiecesShowAsTheMysticPieceUnlessLucky) {
  // The flag argument matters for mystic ids: 2001 is masked with false and shows "Bottle" with
  // true, while 101 is not mystic and shows "Phone" even with false.
  EXPECT_EQ(model.GetGoodsNameByGoodsId(2001, false), "Lucky Puzzle");
  EXPECT_EQ(model.GetGoodsIconByGoodsId(2001, false), "img_fragment");
  EXPECT_EQ(model.GetGoodsNameByGoodsId(2001, true), "Bottle");
  EXPECT_EQ(model.GetGoodsIconByGoodsId(2001, true), "img_m");
  EXPECT_EQ(model.GetGoodsNameByGoodsId(101, false), "Phone");
  EXPECT_EQ(model.GetGoodsIconByGoodsId(101, false), "img_a");
  EXPECT_EQ(model.GetGoodsNameByGoodsId(999, false), "");
  EXPECT_EQ(model.GetGoodsIconByGoodsId(999, true), "");
}

TEST_F(PrizeTest, MysticIdsAreAddedOnce) {
  // The repeated 102 is dropped and the order of first appearance is kept.
  model.SetMysticPuzzle({2001, 102, 102});
  EXPECT_EQ(model.mysticPuzzles, (std::vector<int>{2001, 102}));
  EXPECT_TRUE(model.IsMysticPuzzle(102));
  EXPECT_FALSE(model.IsMysticPuzzle(101));
}

}  // namespace
