// The flying bubble over the play screen: its timing on the virtual clock, its path, and the free
// first bubble of each prize.
#include <numeric>

#include "engine/base/wall_clock.h"
#include "prizes/prizes_control.h"
#include "prizes/ui/congratulation_dialog.h"
#include "tests/prizes/prize_views_fixture.h"

namespace prize_views_testing {
namespace {

using namespace PrizeGame;
using namespace PrizeGame::UI;

// Plays the life of a flying bubble on simulated time: countdown, flight, tap, dialog, then a
// claim or a decline and the next countdown. The fixture supplies the wall clock from its own
// fields, and Pass runs the engine's frames and moves that clock along. Tests begin with
// StartFresh, which sets the wall clock to the start time held by the shared PrizesControl.
// BubbleItem is null while no bubble is out, so it is checked before a bubble is tapped or read.
class FlyingBubbleTest : public PrizeViewsTest {
 protected:
  FlyingBubbleTest() {
    // A zone offset of 0 keeps local time equal to UTC, whatever zone the machine is in.
    engine::WallClock::SetZoneOffset(0);
    engine::WallClock::SetUtcSource([this] { return wallStart + static_cast<std::int64_t>(elapsed * 1000); });
    playScreen = UIMgr::Instance()->GetCanvasTrans(EViewType::Main);
  }
  // The time source installed above reads this fixture's fields, so it must be removed before they
  // are gone. Left in place, it would have a later test read a destroyed object.
  ~FlyingBubbleTest() override {
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
  }
  /// Moves the virtual clock and the wall clock together.
  void Pass(double seconds) {
    // elapsed grows only after the frames have run, so all frames of one Pass see the wall time
    // from before it.
    engine.RunSeconds(seconds);
    elapsed += seconds;
  }
  static PrizesControl& Control() { return PrizesControl::Instance(); }
  /// Starts the cycle as if the control had just been made.
  void StartFresh(int time, int option) {
    // With the wall clock at the control's own start time and elapsed at 0, no time counts as
    // passed since start-up, which the option for an immediate bubble depends on.
    wallStart = Control().InitTime();
    elapsed = 0;
    Control().StartLuckyBubble(playScreen, time, option);
  }
  // Calls the click handler directly, then runs 0.3 s so that the tap can take effect. A bubble
  // must be out.
  void Tap() {
    UIButton* button = Control().BubbleItem()->rootObject()->GetComponent<UIButton>();
    button->onClick()(*button);
    Pass(0.3);
  }
  static bool DialogOpen() { return UIMgr::GetState<CongratulationDialog>() == EViewState::Open; }
  // The dialog has one button for a plain claim and one for a claim by video, and the second one's
  // visibility tells which kind is asked for. The dialog must be open.
  static bool AsksForVideo() {
    return At(UIMgr::GetView<CongratulationDialog>(), "Panel/btn_claim_ad")->activeSelf();
  }

  // Only a starting value: StartFresh replaces it with the control's start time.
  std::int64_t wallStart = 1'700'000'000'000;
  double elapsed = 0;
  engine::Transform* playScreen = nullptr;
};

TEST_F(FlyingBubbleTest, BubblesComeAnIntervalAfterTheStartAndAfterEachOneEnds) {
  StartFresh(60, 1);
  EXPECT_EQ(Control().BubbleItem(), nullptr) << "no bubble at once";
  Pass(59);
  EXPECT_EQ(Control().BubbleItem(), nullptr);
  // The countdown steps whole seconds of real time, each one a frame past the second.
  Pass(2);
  ASSERT_NE(Control().BubbleItem(), nullptr) << "the first bubble 60 s after the start";
  EXPECT_EQ(Control().BubbleItem()->carried(), Model().bubbleInfo);

  // A second start while the bubble is out changes only the interval.
  Control().StartLuckyBubble(playScreen, 5, 1);
  // The bubble came out 60 s after the start at the earliest, so at 61 s it has flown for 1 s at
  // most. Another 17 s keeps it within its 18 s, and 1.5 s more takes it past them.
  Pass(17);
  ASSERT_NE(Control().BubbleItem(), nullptr) << "still flying";
  Pass(1.5);
  EXPECT_EQ(Control().BubbleItem(), nullptr) << "flown out after 18 s";
  EXPECT_EQ(UIMgr::GetState<CongratulationDialog>(), EViewState::None) << "no dialog for a bubble not tapped";
  Pass(4);
  EXPECT_EQ(Control().BubbleItem(), nullptr);
  Pass(2);
  // The 5 s given by the second start apply from the end of the flight: there is none after 4 s
  // and one after 6 s. The first interval of 60 s would still be running.
  EXPECT_NE(Control().BubbleItem(), nullptr) << "the next one the new interval after";
}

TEST_F(FlyingBubbleTest, OptionTwoBringsABubbleAtOnceOnceTheIntervalHasPassedSinceStartUp) {
  StartFresh(60, 1);
  Pass(30);
  ASSERT_TRUE(Control().IsClocking());
  // 30 s have passed since start-up, more than the new interval of 10 s, yet option 1 still brings
  // nothing. The next call differs only in its option.
  Control().StartLuckyBubble(playScreen, 10, 1);
  EXPECT_EQ(Control().BubbleItem(), nullptr) << "other options wait for the countdown";
  Control().StartLuckyBubble(playScreen, 10, PrizesControl::kOptionAtOnce);
  EXPECT_NE(Control().BubbleItem(), nullptr);
  EXPECT_FALSE(Control().IsClocking()) << "the countdown stops";
}

TEST_F(FlyingBubbleTest, TheFirstBubbleOfAPrizeIsFreeAndLaterOnesAskForAVideo) {
  StartFresh(5, 1);
  // One second more than the interval of 5, since the countdown's steps each end a little late.
  Pass(6);
  ASSERT_NE(Control().BubbleItem(), nullptr);
  // Held by its own pointer, because the control drops the bubble after the claim and IsGained is
  // still to be checked.
  const std::shared_ptr<PuzzleInfo> piece = Control().BubbleItem()->carried();
  const int goodsId = piece->GoodsId;
  ASSERT_FALSE(Model().IsMysticPuzzle(goodsId));
  const float had = Model().GetGoodsNumByGoodsId(goodsId);
  Tap();
  ASSERT_TRUE(DialogOpen());
  EXPECT_FALSE(AsksForVideo()) << "free the first time";
  EXPECT_EQ(Control().BubbleItem()->rootObject(), nullptr) << "the bubble is gone while the dialog shows";
  Click(UIMgr::GetView<CongratulationDialog>(), "Panel/btn_claim");
  EXPECT_FLOAT_EQ(Model().GetGoodsNumByGoodsId(goodsId), had + static_cast<float>(piece->GoodsNum));
  EXPECT_TRUE(piece->IsGained);
  EXPECT_FALSE(Model().IsFirstLuckyBubble(goodsId));
  EXPECT_EQ(face->records.back(), (Record{"puzzle_flybubble_get", Model().GetGoodsNameByGoodsId(goodsId, true)}));
  // Looks in the stored text as well, so the used free bubble is not remembered in memory alone.
  EXPECT_NE(PuzzlePrizesPrefs::Instance().LuckyBubbleInfo().find(std::to_string(goodsId)), std::string::npos);
  EXPECT_EQ(Control().BubbleItem(), nullptr);
  ASSERT_TRUE(Control().IsClocking()) << "the next countdown runs from the claim";

  // Every prize has had its free bubble now: the next asks for a video; a failed one keeps the
  // dialog, a decline ends the bubble without a piece.
  for (const auto& row : ConfigMgr::Instance().GetAllConfig<Data::PuzzleCfg>()) Model().AddLuckyBubble(row->key);
  Pass(6);
  ASSERT_NE(Control().BubbleItem(), nullptr);
  const std::shared_ptr<PuzzleInfo> second = Control().BubbleItem()->carried();
  Tap();
  ASSERT_TRUE(DialogOpen());
  EXPECT_TRUE(AsksForVideo());
  face->videoSucceeds = false;
  Click(UIMgr::GetView<CongratulationDialog>(), "Panel/btn_claim_ad");
  EXPECT_EQ(face->videos.back(), "puzzle_flybubble");
  EXPECT_FALSE(Control().IsClocking()) << "no next bubble while the dialog waits";
  Click(UIMgr::GetView<CongratulationDialog>(), "Panel/btn_thanks");
  EXPECT_FALSE(second->IsGained);
  EXPECT_TRUE(Control().IsClocking());
}

TEST_F(FlyingBubbleTest, AMysticBubbleGivesWhatItTurnsIntoAndUsesUpTheMysticFreeBubble) {
  StartFresh(5, 1);
  Pass(6);
  ASSERT_NE(Control().BubbleItem(), nullptr);
  const std::shared_ptr<PuzzleInfo> piece = Control().BubbleItem()->carried();
  // The drawn piece is random, so it is turned into a mystic one here. This has to come before the
  // tap, which opens the dialog that converts the piece.
  piece->GoodsId = PrizesModel::kMysticGoodsId;
  piece->GoodsNum = 0.1;
  Tap();
  const auto dialog = UIMgr::GetView<CongratulationDialog>();
  const int turnedInto = dialog->shownPiece()->GoodsId;
  EXPECT_NE(turnedInto, PrizesModel::kMysticGoodsId) << "the dialog shows the converted piece";
  Click(dialog, "Panel/btn_claim");
  // Two ids are involved: the record names the prize the piece turned into, while the free bubble
  // is used up for the mystic id that the bubble carried.
  EXPECT_EQ(face->records.back().tab, Model().GetGoodsNameByGoodsId(turnedInto, true));
  EXPECT_FALSE(Model().IsFirstLuckyBubble(PrizesModel::kMysticGoodsId));
}

TEST_F(FlyingBubbleTest, ThePathCrossesTheScreenEdgeToEdgeIn18Seconds) {
  StartFresh(5, 1);
  Pass(6);
  ASSERT_NE(Control().BubbleItem(), nullptr);
  LuckyBubbleItem& bubble = *Control().BubbleItem();
  const glm::vec2 area = LuckyBubbleItem::SceneArea();
  // Repeated because the path may differ from call to call, while the checks must hold for any of
  // them.
  for (int round = 0; round < 20; ++round) {
    const auto [points, times] = bubble.BubbleTrajectory({130, 302, 0});
    // The start value 0.0f makes this a sum of floats; with a plain 0 the total would be cut to a
    // whole number at each step.
    EXPECT_NEAR(std::accumulate(times.begin(), times.end(), 0.0f), 18.0f, 1e-3f);
    EXPECT_LT(points[0].x, 0) << "first to the edge away from the start";
    EXPECT_GT(points[2].x, 0);
    EXPECT_LT(points[3].x, 0);
    // The path leaves 200 further below the middle than it rises above it. If the top point were
    // at 500, the last would be at -700, and the two add up to -200.
    EXPECT_NEAR(points[1].y + points[4].y, -200, 1e-3f) << "top and bottom edges one bubble width apart";
    // Heights are measured from the middle of the area, so the bottom edge lies at minus half its
    // height.
    EXPECT_LT(points[4].y, -area.y / 2) << "it leaves past the bottom edge";
    EXPECT_GT(points[1].y, 0);
  }
}

}  // namespace
}  // namespace prize_views_testing
