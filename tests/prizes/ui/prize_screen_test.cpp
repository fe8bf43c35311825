// The prize screen as a player meets it: the wheel, its free hourly renewal, the bubbles and the
// prize list.
#include <algorithm>
#include <set>

#include "engine/ui/text.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/puzzle_prizes_view.h"
#include "tests/prizes/prize_views_fixture.h"

namespace prize_views_testing {
namespace {

using namespace PrizeGame;
using namespace PrizeGame::UI;

// Plays the prize screen with clicks and engine time, then compares what it shows with the model's
// slot, bubble and bag lists. Screen and model work on the same shared objects, so the tests mark
// an entry as taken through the model and recognise a replaced one by its changed pointer. Videos
// are answered at once by the face, which also keeps the analytics records that are counted. State
// left by an earlier run, such as taken slots or seconds still to wait, has to be set before the
// screen opens.
constexpr const char* kSpin = "Panel/Scroll View/Viewport/Content/spin/";

class PrizeScreenTest : public PrizeViewsTest {
 protected:
  std::shared_ptr<PuzzlePrizesView> OpenScreen() {
    PuzzlePrizesView::OpenScreen();
    engine.RunSeconds(0.5);
    return UIMgr::GetView<PuzzlePrizesView>();
  }
  /// Spins, lets the wheel stop, claims the slot in the dialog and waits for the wheel to rest.
  int SpinAndClaim(const std::shared_ptr<PuzzlePrizesView>& screen) {
    Click(screen, std::string(kSpin) + "btn_spin");
    // EXPECT is used throughout this helper because gtest's ASSERT macros work only in functions
    // returning void, and this one returns the slot.
    EXPECT_TRUE(screen->spinning());
    engine.RunSeconds(PuzzlePrizesView::kSpinSeconds + 0.1);
    const auto dialog = UIMgr::GetView<CongratulationDialog>();
    EXPECT_EQ(UIMgr::GetState<CongratulationDialog>(), EViewState::Open) << "the won slot is offered";
    const float angle = At<engine::Transform>(screen, std::string(kSpin) + "rewards")->localEulerAngles().z;
    // Rounding takes up float error in the resting angle. % keeps the sign in C++, so a quotient
    // of -2 stays -2 here and the return line turns it into (-2 + 6) % 6 = 4.
    const int slot = static_cast<int>(std::lround(angle / PuzzlePrizesView::Spin_Rotate)) % 6;
    Click(dialog, "Panel/btn_claim");
    engine.RunSeconds(1.5);
    EXPECT_FALSE(screen->spinning()) << "the wheel is ready again a moment after the claim";
    return (slot + 6) % 6;
  }
  std::string LabelOf(const std::shared_ptr<IView>& view, const std::string& path) {
    auto* text = At<engine::Text>(view, path);
    return text ? text->text() : "<missing " + path + ">";
  }
};

TEST_F(PrizeScreenTest, SpinsWinOnlySlotsNotTakenAndTheWheelRenewsAfterTheLast) {
  // Two slots were won in an earlier run.
  Model().GetSpinInfos();
  // The call above fills the list, which the fixture had cleared; indexing before it would read
  // past the end.
  Model().spinInfos[1]->IsGained = true;
  Model().spinInfos[4]->IsGained = true;
  Model().SaveSpinInfos2Prefs();
  const auto screen = OpenScreen();
  ASSERT_EQ(screen->remainingSlots().size(), 4u);
  // The copied list keeps the old slot objects alive, so their flags can still be read and their
  // pointers compared after the model has put new ones in place.
  const std::vector<std::shared_ptr<PuzzleInfo>> firstSlots = Model().spinInfos;

  std::set<int> won;
  for (int spin = 0; spin < 4; ++spin) {
    const int slot = SpinAndClaim(screen);
    EXPECT_NE(slot, 1) << "slot 1 was already taken";
    EXPECT_NE(slot, 4) << "slot 4 was already taken";
    EXPECT_TRUE(won.insert(slot).second) << "slot " << slot << " won twice";
    // The fourth claim takes the last free slot and renews the wheel, so the taken marks are
    // checked for the first three spins only.
    if (spin < 3) {
      EXPECT_TRUE(firstSlots[static_cast<size_t>(slot)]->IsGained);
      EXPECT_TRUE(screen->spinItems()[static_cast<size_t>(slot)]->markShown()) << "the taken mark shows";
    }
  }
  EXPECT_EQ(face->videos, std::vector<std::string>(4, "puzzle_spin"));
  EXPECT_EQ(std::count_if(face->records.begin(), face->records.end(),
                          [](const Record& r) { return r.operationCode == "puzzle_spin_get"; }),
            4);
  // The last free slot renewed the wheel: six new untaken slots, back at 0 degrees.
  EXPECT_NE(Model().spinInfos[0], firstSlots[0]);
  EXPECT_EQ(screen->remainingSlots().size(), 6u);
  EXPECT_EQ(At<engine::Transform>(screen, std::string(kSpin) + "rewards")->localEulerAngles().z, 0.0f);
}

TEST_F(PrizeScreenTest, ASpinWithoutAVideoOrWithoutAFreeSlotDoesNothing) {
  const auto screen = OpenScreen();
  face->videoSucceeds = false;
  Click(screen, std::string(kSpin) + "btn_spin");
  EXPECT_FALSE(screen->spinning());
  face->videoSucceeds = true;
  // Reopened with every slot taken (the run stopped before the wheel renewed).
  for (const auto& slot : Model().spinInfos) slot->IsGained = true;
  // The view is deleted, not just closed, so the next opening has to work out its free slots from
  // the model again.
  UIMgr::DelView<PuzzlePrizesView>();
  const auto reopened = OpenScreen();
  EXPECT_TRUE(reopened->remainingSlots().empty());
  Click(reopened, std::string(kSpin) + "spin");
  EXPECT_FALSE(reopened->spinning()) << "nothing left to win";
}

TEST_F(PrizeScreenTest, RefreshIsFreeOnceAnHourOfRunningTime) {
  const auto screen = OpenScreen();
  const std::string refresh = std::string(kSpin) + "btn_refresh", cooling = std::string(kSpin) + "btn_no_refresh";
  ASSERT_TRUE(At(screen, refresh)->activeSelf());
  // Holding the old slot keeps its address in use, so a new object cannot land there and look like
  // the old one.
  const auto before = Model().spinInfos[0];
  Click(screen, refresh);
  EXPECT_NE(Model().spinInfos[0], before) << "six new slots";
  EXPECT_EQ(screen->remainingSlots().size(), 6u);
  EXPECT_FALSE(At(screen, refresh)->activeSelf());
  EXPECT_TRUE(At(screen, cooling)->activeSelf());
  EXPECT_EQ(LabelOf(screen, cooling + "/Text"), "60m:00s");

  // Closing and reopening keeps the one countdown going.
  screen->Close();
  Wait(1800);
  const auto again = OpenScreen();
  // 1800 s of waiting and 0.5 s of opening leave about 1799.5 of 3600. Had reopening started a
  // second countdown, the time would run off too fast and the next check would find the wait
  // already over.
  EXPECT_NEAR(PuzzlePrizesPrefs::Instance().LastRefreshTime(), 1800, 2) << "the seconds left are stored as they pass";
  Wait(1795);
  EXPECT_TRUE(At(again, cooling)->activeSelf());
  // About 3595.5 s had passed at the check above; these 10 make it 3605.5, past the hour.
  Wait(10);
  EXPECT_EQ(PuzzlePrizesPrefs::Instance().LastRefreshTime(), 0);
  EXPECT_TRUE(At(again, refresh)->activeSelf()) << "free again after an hour";
  EXPECT_FALSE(At(again, cooling)->activeSelf());
}

TEST_F(PrizeScreenTest, AStoredCooldownResumesWhereItStood) {
  // Written before the screen opens, so that the opening finds a wait already under way.
  PuzzlePrizesPrefs::Instance().SetLastRefreshTime(1800);
  const auto screen = OpenScreen();
  const std::string cooling = std::string(kSpin) + "btn_no_refresh";
  EXPECT_TRUE(At(screen, cooling)->activeSelf());
  EXPECT_EQ(LabelOf(screen, cooling + "/Text"), "30m:00s");
  Wait(61);
  // 29m:00s is 1740 s, 60 fewer than the stored 1800.
  EXPECT_EQ(LabelOf(screen, cooling + "/Text"), "29m:00s");
  EXPECT_EQ(PuzzlePrizesView::CooldownText(3599), "59m:59s");
}

TEST_F(PrizeScreenTest, ABubbleGivesItsPieceForAVideoAndComesBackWithANewOffer) {
  const auto screen = OpenScreen();
  // Index 2 is BubbleItem3 in the path below, where names count from 1. The item stays while its
  // offer changes, so the old offer gets a pointer of its own to be checked after it is replaced.
  const auto& bubble = screen->bubbleItems()[2];
  const std::shared_ptr<PuzzleInfo> offer = bubble->offer();
  ASSERT_NE(offer, nullptr);
  const std::string collect = "Panel/Scroll View/Viewport/Content/bubble/BubbleItem3/btn_collect";

  face->videoSucceeds = false;
  Click(screen, collect);
  EXPECT_NE(UIMgr::GetState<CongratulationDialog>(), EViewState::Open) << "no dialog without the video";

  face->videoSucceeds = true;
  Click(screen, collect);
  // The face notes a video before it answers, so the failed try is in the list too and back() is
  // the second one.
  EXPECT_EQ(face->videos.back(), "puzzle_6bubble");
  const auto dialog = UIMgr::GetView<CongratulationDialog>();
  ASSERT_EQ(UIMgr::GetState<CongratulationDialog>(), EViewState::Open);
  const int goodsId = dialog->shownPiece()->GoodsId;
  const float amount = static_cast<float>(dialog->shownPiece()->GoodsNum);
  // Read before the claim, so it does not yet include the piece; a second tap that counted would
  // end at had + 2 * amount.
  const float had = Model().GetGoodsNumByGoodsId(goodsId);
  engine.RunSeconds(0.5);
  Click(dialog, "Panel/btn_claim");
  Click(dialog, "Panel/btn_claim");
  EXPECT_FLOAT_EQ(Model().GetGoodsNumByGoodsId(goodsId), had + amount) << "one piece, however often tapped";
  EXPECT_TRUE(offer->IsGained);
  EXPECT_NE(PuzzlePrizesPrefs::Instance().BagGoodsInfo().find(std::to_string(goodsId)), std::string::npos)
      << "stored at once";
  engine.RunSeconds(1.5);
  EXPECT_NE(Model().bubbleInfos[2], offer) << "a new offer in the same place";
  EXPECT_EQ(bubble->offer(), Model().bubbleInfos[2]);
  EXPECT_FALSE(bubble->offer()->IsGained);
  EXPECT_EQ(std::count_if(face->records.begin(), face->records.end(),
                          [](const Record& r) { return r.operationCode == "puzzle_6bubble_get"; }),
            1);
}

TEST_F(PrizeScreenTest, ATakenStoredOfferIsReplacedWhenTheScreenOpens) {
  Model().GetBubbleInfos();
  const auto taken = Model().bubbleInfos[0];
  // Only the flag is changed, as if a run had stopped after the claim but before a new offer took
  // its place.
  taken->IsGained = true;
  const auto screen = OpenScreen();
  EXPECT_NE(Model().bubbleInfos[0], taken);
  EXPECT_FALSE(Model().bubbleInfos[0]->IsGained);
}

TEST_F(PrizeScreenTest, TheListFollowsTheBagWhileOpen) {
  const auto screen = OpenScreen();
  const auto& items = screen->prizeItems();
  ASSERT_EQ(items.size(), ConfigMgr::Instance().GetAllConfig<Data::PuzzleCfg>().size());
  const auto phone = std::find_if(items.begin(), items.end(), [](const auto& item) { return item->goods() == 101; });
  ASSERT_NE(phone, items.end());
  EXPECT_EQ((*phone)->shownFill(), 0.0f);
  Model().AddGoods2BagList(101, 0.25f, false);
  // No frame runs between the change and this check, so the open screen has to be updated during
  // the call that changes the bag.
  EXPECT_FLOAT_EQ((*phone)->shownFill(), 0.25f);
  screen->Close();
  // The bag now holds 0.5 while the item goes on showing the 0.25 it had when the screen closed.
  Model().AddGoods2BagList(101, 0.25f, false);
  EXPECT_FLOAT_EQ((*phone)->shownFill(), 0.25f) << "a closed screen is not updated";
}

}  // namespace
}  // namespace prize_views_testing
