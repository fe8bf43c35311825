// The game's A/B records: how each test text turns into typed values, the error defaults, and the
// rules built on them (cash mode gates, the prize puzzle's threshold, the pacing lists).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "game/flow/server_mgr.h"
#include "tests/engine/io/temp_folder.h"

namespace {

// The switch has to be readable before anything else counts: without it the result is coin mode,
// even for user type 8. Once it is read, type 8 gives cash mode whatever the switch and the
// channel say; otherwise the switch must be on and the channel must not be a byte one.
TEST(CashModeReadTest, TheSwitchThenTheBuyChannelThenTheUserTypeDecide) {
  struct Case {
    const char* name;
    const char* json;
    const char* channel;
    int userFrom;
    bool cash;
  };
  // The cases differ in one input at a time where they can. The pair "bytedance_int" and
  // "Bytedance" shows that only the lower-case spelling turns cash mode off, and -1 is a user type
  // that changes nothing.
  const Case cases[] = {
      {"switch on", R"([{"switch": "1"}])", "organic", -1, true},
      {"switch as the number 1", R"([{"switch": 1}])", "organic", -1, true},
      {"switch off", R"([{"switch": "0"}])", "organic", -1, false},
      {"a byte channel turns it off", R"([{"switch": "1"}])", "bytedance_int", -1, false},
      {"the channel is matched case-sensitively", R"([{"switch": "1"}])", "Bytedance", -1, true},
      {"user type 8 wins over the channel", R"([{"switch": "1"}])", "bytedance_int", 8, true},
      {"user type 8 turns an off switch on", R"([{"switch": "0"}])", "organic", 8, true},
      {"a missing test is coin mode even for type 8", "[]", "organic", 8, false},
      {"nothing held is coin mode even for type 8", "", "organic", 8, false},
      {"no switch member", R"([{"other": "1"}])", "organic", 8, false},
      {"not JSON", "{switch", "organic", 8, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCashMode(c.json, c.channel, c.userFrom), c.cash) << c.name;
}

// A link that is present but empty turns off just the switches that depend on it. An entry that
// cannot be read as a whole loses every value.
TEST(H5ReadTest, EmptyLinksTurnTheirSwitchesOffAndABrokenEntryTurnsEverythingOff) {
  // Switches and the level may come as quoted text; video_replace_2 is a bare number here to show
  // that both forms count as on.
  const char* full = R"([{"ent_static_switch": "1", "static_link": "https://s", "ent_popup_switch": "1",
      "popup_link": "https://p", "level": "7", "video_replace_1": "1", "video_replace_2": 1,
      "video_replace_3": "0", "video_replace_link": "https://v"}])";
  H5Values values = ReadH5Values(full);
  EXPECT_TRUE(values.bSwitch && values.popup_Switch);
  EXPECT_EQ(values.link, "https://s");
  EXPECT_EQ(values.level, 7);
  EXPECT_TRUE(values.video_replace_1 && values.video_replace_2 && !values.video_replace_3);

  // An absent level is not an error and reads 0, unlike an unreadable one, which gives the
  // fall-back of 10.
  values = ReadH5Values(R"([{"ent_static_switch": "1", "static_link": "", "ent_popup_switch": "1", "popup_link": ""}])");
  EXPECT_FALSE(values.bSwitch) << "an empty static link turns the static entry off";
  EXPECT_FALSE(values.popup_Switch);
  EXPECT_EQ(values.level, 0) << "an absent level reads 0";

  values = ReadH5Values(R"([{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "0", "popup_link": "p",
      "video_replace_1": "1", "video_replace_2": "1", "video_replace_link": ""}])");
  EXPECT_FALSE(values.video_replace_1 || values.video_replace_2) << "an empty video link turns the replacements off";
  // A missing video link is not the same as an empty one: the empty one above turned the
  // replacements off, while the missing one leaves them alone.
  values = ReadH5Values(R"([{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "0", "popup_link": "p",
      "video_replace_1": "1"}])");
  EXPECT_TRUE(values.video_replace_1) << "without a video link the replacements stay as read";

  // The broken texts are a level that is no number, a missing popup link, an empty list, no text
  // at all and text that is not JSON. In the first, valid links and switches come along, and they
  // must be dropped too.
  for (const char* broken : {R"([{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "1",
                                   "popup_link": "p", "level": "ten", "video_replace_1": "1"}])",
                             R"([{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "1"}])", "[]", "",
                             "nonsense"}) {
    values = ReadH5Values(broken);
    EXPECT_FALSE(values.bSwitch || values.popup_Switch || values.video_replace_1) << broken;
    EXPECT_EQ(values.link, "") << broken;
    EXPECT_EQ(values.level, 10) << broken;
  }
}

// The switch is quoted text, but the three numbers must be unquoted whole numbers. One bad member
// rejects the entire entry, and the read flag tells such fall-back values from an entry that
// happens to hold the same ones.
TEST(PrizeUnlockReadTest, IntegersMustBeJsonIntegersElseThePuzzleIsOnAtTwentyPercent) {
  PrizeUnlockValues values = ReadPrizeUnlockValues(
      R"([{"subscribe_switch": "0", "subscribe_style": 35, "bubble_logic": 2, "bubble_cd": 90}])");
  EXPECT_TRUE(values.read);
  EXPECT_FALSE(values.bSwitch);
  EXPECT_EQ(values.Limit, 35);
  EXPECT_EQ(values.Option, 2);
  EXPECT_EQ(values.Duration, 90);
  // "20" in quotes, 2.5 and a missing switch each break an otherwise good entry. The switch is "0"
  // in the first two, so finding it on shows that nothing of the entry was kept.
  for (const char* broken : {R"([{"subscribe_switch": "0", "subscribe_style": "20", "bubble_logic": 2, "bubble_cd": 90}])",
                             R"([{"subscribe_switch": "0", "subscribe_style": 20, "bubble_logic": 2.5, "bubble_cd": 90}])",
                             R"([{"subscribe_style": 20, "bubble_logic": 2, "bubble_cd": 90}])", "[]", ""}) {
    values = ReadPrizeUnlockValues(broken);
    EXPECT_FALSE(values.read) << broken;
    EXPECT_TRUE(values.bSwitch) << broken;
    EXPECT_EQ(values.Limit, 20) << broken;
    EXPECT_EQ(values.Option, 1) << broken;
    EXPECT_EQ(values.Duration, 60) << broken;
  }
}

// The reader has three outcomes that callers must keep apart: filled lists, empty lists for a
// missing test, and no value at all for a text it cannot read.
TEST(AdPacingReadTest, ElementsSortByStyleAndUnreadableTextsKeepNothing) {
  // The elements come in the order 2, 1, 3 and are sorted by style, which puts the 10 of style 1
  // first. The third has only its style, so its numbers read 0 and its switch off.
  std::optional<AdPacingLists> lists = ReadAdPacing(
      R"([{"style": 2, "ad_split": 20, "ad_click_area": 4, "ad_switch": "0"},
          {"style": 1, "ad_split": 10, "ad_click_area": 3, "ad_switch": "1"},
          {"style": 3}])");
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->ad_split, (std::vector<int>{10, 20, 0})) << "option 1 takes the style-1 element";
  EXPECT_EQ(lists->ad_condition, (std::vector<int>{3, 4, 0}));
  EXPECT_EQ(lists->ad_switch, (std::vector<bool>{true, false, false})) << "a missing switch is off";

  // No text and a JSON null both give a fixed set of five entries, all switched on, with 30 as the
  // only interval that is not 0.
  for (const char* fixed : {"", "null"}) {
    lists = ReadAdPacing(fixed);
    ASSERT_TRUE(lists) << fixed;
    EXPECT_EQ(lists->ad_split, (std::vector<int>{0, 0, 0, 30, 0})) << fixed;
    EXPECT_EQ(lists->ad_condition, (std::vector<int>{0, 0, 0, 0, 0})) << fixed;
    EXPECT_EQ(lists->ad_switch, (std::vector<bool>(5, true))) << fixed;
  }
  lists = ReadAdPacing("[]");
  ASSERT_TRUE(lists);
  EXPECT_TRUE(lists->ad_split.empty()) << "a missing test gives empty lists";
  // A quoted style, an unquoted switch, text that is not JSON and an object in place of the list
  // are all unreadable.
  for (const char* unreadable : {"[{\"style\": \"1\"}]", "[{\"ad_switch\": 1}]", "{not json", "{\"style\": 1}"}) {
    EXPECT_FALSE(ReadAdPacing(unreadable)) << unreadable;
  }
}

// A number outside what its use can mean takes that value's default alone; the rest of the entry
// stands as read.
TEST(ABRangeTest, OutOfRangeNumbersTakeTheirOwnDefault) {
  // -5 and -60 are proper integers, so the entry counts as read and the switch and option stand;
  // only the two numbers are replaced, by 20 and 60.
  PrizeUnlockValues prize = ReadPrizeUnlockValues(
      R"([{"subscribe_switch": "0", "subscribe_style": -5, "bubble_logic": 2, "bubble_cd": -60}])");
  EXPECT_TRUE(prize.read);
  EXPECT_FALSE(prize.bSwitch);
  EXPECT_EQ(prize.Limit, 20) << "a negative threshold";
  EXPECT_EQ(prize.Option, 2);
  EXPECT_EQ(prize.Duration, 60) << "a negative bubble interval";
  prize = ReadPrizeUnlockValues(R"([{"subscribe_switch": "1", "subscribe_style": 101, "bubble_logic": 1, "bubble_cd": 0}])");
  EXPECT_EQ(prize.Limit, 20) << "past 100 %";
  EXPECT_EQ(prize.Duration, 60) << "an interval of no time";
  prize = ReadPrizeUnlockValues(R"([{"subscribe_switch": "1", "subscribe_style": 100, "bubble_logic": 1, "bubble_cd": 86400}])");
  EXPECT_EQ(prize.Limit, 100) << "the range's ends are in it";
  EXPECT_EQ(prize.Duration, 86400);

  // "-10" can be read as a number, so unlike "ten" it does not break the entry.
  const char* h5 = R"([{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "1", "popup_link": "p", "level": "-10"}])";
  H5Values values = ReadH5Values(h5);
  EXPECT_EQ(values.level, 10);
  EXPECT_TRUE(values.bSwitch) << "only the level falls back";

  // Option 1 swaps -60 for 60 and keeps its count of 3; option 2 keeps 20 and swaps -3 for 3;
  // option 3 stays as given; option 4 swaps -1 for 30 and keeps 2. The default therefore depends
  // on the option, not just on the field.
  std::optional<AdPacingLists> lists = ReadAdPacing(
      R"([{"style": 1, "ad_split": -60, "ad_click_area": 3, "ad_switch": "1"},
          {"style": 2, "ad_split": 20, "ad_click_area": -3, "ad_switch": "1"},
          {"style": 3, "ad_split": 20, "ad_click_area": 2, "ad_switch": "1"},
          {"style": 4, "ad_split": -1, "ad_click_area": 2, "ad_switch": "1"}])");
  ASSERT_TRUE(lists);
  // The built-in default answer paces its options 1 to 4 at 60, 60, 90 and 30 s, after 3, 3, 3 and 1 calls.
  EXPECT_EQ(lists->ad_split, (std::vector<int>{60, 20, 20, 30})) << "each option takes its own built-in interval";
  EXPECT_EQ(lists->ad_condition, (std::vector<int>{3, 3, 2, 2}));
}

// The records as the game reaches them: through the run's A/B client, which before any answer
// serves the stored one.
class ABRecordsTest : public ::testing::Test {
 protected:
  // The store comes first, since the stored answer is kept in it. Clearing the server manager here
  // and again at the end keeps one test's manager from serving the next.
  ABRecordsTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    ServerMgr::Use(nullptr);
  }
  ~ABRecordsTest() override {
    ServerMgr::Use(nullptr);
    AppStores::Use(nullptr);
  }

  /// Stores an answer for the next reads, the way the previous run's A/B request leaves it.
  static void StoreAnswer(const std::string& datas) { CommonPrefsMgr::Instance().SetLastABTestJson(datas); }
  // Sets the mode directly, without a stored answer; Reset() by contrast reads it from the answer.
  // The record is process-wide, so a test that depends on the mode has to set it itself.
  static void SetCashMode(bool on) { GiftCardABTest::Instance().Reset0(on); }

  engine::test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(ABRecordsTest, TheModeIsReadFromTheStoredAnswerAndGatesTheOfferWall) {
  // An answer holds one member per test, each with its list under cfgs. A record is handed only
  // that list, which is why ABJson() below returns the bare array, written without spaces.
  StoreAnswer(R"({"infos_728": {"cfgs": [{"switch": "1"}]},
                  "infos_1407": {"cfgs": [{"ent_static_switch": "1", "static_link": "s", "ent_popup_switch": "1",
                                           "popup_link": "p", "video_replace_2": "1"}]}})");
  GiftCardABTest::Instance().Reset();
  EXPECT_TRUE(GiftCardABTest::Instance().bSwitch);
  EXPECT_EQ(GiftCardABTest::Instance().ABJson(), R"([{"switch":"1"}])");
  H5ABTest& h5 = H5ABTest::Instance();
  h5.Reset();
  EXPECT_TRUE(h5.IsSwitch() && h5.IsPopupSwitch() && h5.IsVideoSwitch(2));
  // Replacement 1 is not in the answer, and 4 is not one of the three an entry can hold; both read
  // as off.
  EXPECT_FALSE(h5.IsVideoSwitch(1) || h5.IsVideoSwitch(4));
  // The offer wall record is not reset after this change, so its switches must ask for the mode at
  // each call and not keep it from their own reset.
  SetCashMode(false);
  EXPECT_FALSE(h5.IsSwitch() || h5.IsPopupSwitch() || h5.IsVideoSwitch(2)) << "coin mode shows no offer wall";
}

// The first card needs 500 and the threshold is 20 %, so the puzzle opens at 100: 99.99 is too
// little and exactly 100 is enough.
TEST_F(ABRecordsTest, ThePrizePuzzleOpensAtItsCashThresholdInCashModeAndStaysOpen) {
  StoreAnswer(R"({"infos_638": {"cfgs": [{"subscribe_switch": "1", "subscribe_style": 20, "bubble_logic": 1,
                                          "bubble_cd": 60}]}, "infos_728": {"cfgs": []}})");
  PrizeUnlockABTest& prize = PrizeUnlockABTest::Instance();
  prize.Reset();
  EXPECT_EQ(prize.MinWithdrawCash(), 500.0f) << "the need of the built-in table's first card";
  // The infos_728 list in the answer is empty, which would mean coin mode, so cash mode is set by
  // hand.
  SetCashMode(true);
  GamePrefs::Instance().SetCashCount(99.99f);
  EXPECT_FALSE(prize.IsPuzzlePrizesOpen()) << "below 20 % of the first card's need";
  GamePrefs::Instance().SetCashCount(100.0f);
  EXPECT_TRUE(prize.IsPuzzlePrizesOpen());
  EXPECT_TRUE(GamePrefs::Instance().PuzzlePrizesOpen()) << "the opening is stored";

  // With no cash left and the new answer's switch at "0", the stored opening is the only thing
  // that can still turn the puzzle on.
  GamePrefs::Instance().SetCashCount(0);
  StoreAnswer(R"({"infos_638": {"cfgs": [{"subscribe_switch": "0", "subscribe_style": 20, "bubble_logic": 1,
                                          "bubble_cd": 60}]}, "infos_728": {"cfgs": []}})");
  // The record outlives the first half of the test, so the flag is cleared by hand; otherwise the
  // check after the reset could pass on its old value.
  prize.PuzzlePrizesSwitch = false;
  prize.Reset();
  EXPECT_TRUE(prize.PuzzlePrizesSwitch) << "the stored opening keeps the puzzle on in a later run";
  EXPECT_TRUE(prize.IsPuzzlePrizesOpen());
  SetCashMode(false);
  EXPECT_FALSE(prize.IsPuzzlePrizesOpen()) << "coin mode never opens it, stored flag or not";
}

TEST_F(ABRecordsTest, PacingListsAreReadOnlyByInitAbAndAnUnreadableTextKeepsThem) {
  StoreAnswer(R"({"infos_657": {"cfgs": [{"style": 1, "ad_split": 10, "ad_click_area": 3, "ad_switch": "1"},
                                         {"style": 2, "ad_split": 20, "ad_click_area": 0, "ad_switch": "0"},
                                         {"style": 3, "ad_split": 30, "ad_click_area": 5, "ad_switch": "1"}]},
                  "infos_728": {"cfgs": []}})");
  AdInterABTest& pacing = AdInterABTest::Instance();
  // After a reset the lists are empty, and the getters answer for an option without an entry:
  // switched on, with 0 for the numbers.
  pacing.Reset();
  EXPECT_TRUE(pacing.ad_split.empty()) << "creation reads nothing";
  EXPECT_TRUE(pacing.GetAdsSwitch(1));
  EXPECT_EQ(pacing.GetAdsCondition(1), 0);
  pacing.InitAB();
  // Options count from 1, so option 1 is the first element after sorting.
  EXPECT_EQ(pacing.GetAdsSplit(1), 10);
  EXPECT_FALSE(pacing.GetAdsSwitch(2));
  EXPECT_EQ(pacing.GetAdsCondition(3), 5);
  EXPECT_TRUE(pacing.GetAdsSwitch(4)) << "option 4 beyond three elements: on";
  EXPECT_EQ(pacing.GetAdsSplit(4), 0);
  EXPECT_EQ(pacing.GetAdsCondition(4), 0);

  // A style given as a word makes the whole text unreadable, so InitAB() has nothing to put in
  // place of the lists and option 3 keeps its 30.
  StoreAnswer(R"({"infos_657": {"cfgs": [{"style": "one"}]}, "infos_728": {"cfgs": []}})");
  pacing.InitAB();
  EXPECT_EQ(pacing.GetAdsSplit(3), 30) << "an unreadable answer leaves the lists as they were";
  EXPECT_EQ(pacing.getPlayAdsTimes(2), 0);
  // The play counts are kept per option, apart from the lists, and start at 0.
  pacing.setPlayAdsTimes(2, 4);
  EXPECT_EQ(pacing.getPlayAdsTimes(2), 4);
}

}  // namespace
