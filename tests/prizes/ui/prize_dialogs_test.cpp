// The prize dialogs: taking or declining a piece, claiming a full prize, and the unlock progress.
#include <any>

#include "engine/ui/toggle.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/notice_center.h"
#include "prizes/e_notice.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/prizes_list_dialog.h"
#include "prizes/ui/puzzle_scroll_goods.h"
#include "prizes/ui/unlock_dialog.h"
#include "tests/prizes/prize_views_fixture.h"

namespace prize_views_testing {
namespace {

using namespace PrizeGame;
using namespace PrizeGame::UI;

// Opens the prize dialogs through their static Open calls, clicks their nodes by path and lets
// engine time run to see labels, bars and view state change. OpenPiece gives the dialog a callback
// that logs every outcome in results and adds a taken piece to the bag, so the length of results
// shows how often the dialog reported. The bag and the list behind Rewards are shared with the
// model, and the fixture resets them before each test. What a dialog should show as already owned
// is put in the bag before it opens.
struct Result {
  float duration;
  bool success;
};

class PrizeDialogsTest : public PrizeViewsTest {
 protected:
  std::shared_ptr<CongratulationDialog> OpenPiece(int goodsId, double amount, bool needAds) {
    auto piece = std::make_shared<PuzzleInfo>();
    piece->GoodsId = goodsId;
    piece->GoodsNum = amount;
    // The callback owns a share of the piece, which therefore lives as long as the dialog keeps
    // the callback. The bag is changed here and not by the dialog: 0.2 in the bag and a piece of
    // 0.3 give 0.5, a single addition.
    CongratulationDialog::Open(
        piece,
        [this, piece](float duration, bool success) {
          results.push_back({duration, success});
          if (success) Model().AddGoods2BagList(piece->GoodsId, static_cast<float>(piece->GoodsNum), false);
        },
        needAds, "puzzle_flybubble", nullptr);
    engine.RunSeconds(0.5);
    return UIMgr::GetView<CongratulationDialog>();
  }
  // A wrong path gives a text no label has, so the comparison fails with a readable message
  // instead of reading through a null pointer.
  static std::string Text(const std::shared_ptr<IView>& view, const std::string& path) {
    auto* text = At<engine::Text>(view, path);
    return text ? text->text() : "<missing>";
  }
  // -1 lies outside the 0 to 1 of a fill, so a missing image cannot pass for an empty bar.
  static float Fill(const std::shared_ptr<IView>& view, const std::string& path) {
    auto* image = At<engine::Image>(view, path);
    return image ? image->fillAmount() : -1;
  }
  bool IsOpen() const { return UIMgr::GetState<CongratulationDialog>() == EViewState::Open; }

  std::vector<Result> results;
};

TEST_F(PrizeDialogsTest, AFreePieceIsTakenAndTheBarFillsBeforeTheDialogCloses) {
  Model().AddGoods2BagList(101, 0.2f, false);
  const auto dialog = OpenPiece(101, 0.3, false);
  EXPECT_TRUE(At(dialog, "Panel/btn_claim")->activeSelf());
  EXPECT_FALSE(At(dialog, "Panel/btn_claim_ad")->activeSelf());
  EXPECT_FALSE(At(dialog, "Panel/btn_thanks")->activeSelf());
  EXPECT_EQ(Text(dialog, "Panel/name"), "Phone");
  EXPECT_EQ(Text(dialog, "Panel/progress/Text"), "0.2/1");
  Click(dialog, "Panel/btn_claim");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FLOAT_EQ(results[0].duration, 0.5f);
  EXPECT_TRUE(results[0].success);
  // No engine time has passed since the click, so the callback has already put the 0.3 in the bag
  // by now; the bar gets the following frames to fill.
  EXPECT_EQ(Text(dialog, "Panel/progress/Text"), "0.5/1");
  engine.RunSeconds(0.25);
  EXPECT_TRUE(IsOpen()) << "open while the bar fills";
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(Fill(dialog, "Panel/progress/Image"), 0.5f);
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(face->videos.empty());
}

TEST_F(PrizeDialogsTest, AVideoClaimWaitsForTheVideoAndADeclineReportsFailureOnce) {
  int declines = 0;
  // Kept as a named object because Remove is given the same action that was registered. It refers
  // to the local counter, so it has to leave the shared centre before the test returns.
  const NoticeAction onDecline([&declines](int, const std::any&) { ++declines; });
  NoticeCenter::Instance().Register(static_cast<int>(ENotice::PassPuzzleReward), onDecline);

  // The face answers inside WatchVideo, so the flag has to be set before the click, and the
  // outcome is known as soon as Click returns.
  face->videoSucceeds = false;
  const auto dialog = OpenPiece(102, 0.1, true);
  EXPECT_FALSE(At(dialog, "Panel/btn_claim")->activeSelf());
  Click(dialog, "Panel/btn_claim_ad");
  EXPECT_EQ(face->videos, std::vector<std::string>{"puzzle_flybubble"});
  EXPECT_TRUE(results.empty());
  engine.RunSeconds(1);
  EXPECT_TRUE(IsOpen()) << "a failed video leaves the dialog open";

  Click(dialog, "Panel/btn_thanks");
  // No frame runs between the two clicks, so the dialog has to ignore the second one without help
  // from its closing.
  Click(dialog, "Panel/btn_thanks");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].duration, 0.0f);
  EXPECT_EQ(declines, 1);
  EXPECT_EQ(Model().GetGoodsNumByGoodsId(102), 0.0f);
  engine.RunSeconds(1);
  EXPECT_FALSE(IsOpen());
  NoticeCenter::Instance().Remove(static_cast<int>(ENotice::PassPuzzleReward), onDecline);

  face->videoSucceeds = true;
  const auto again = OpenPiece(102, 0.1, true);
  Click(again, "Panel/btn_claim_ad");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].success);
}

TEST_F(PrizeDialogsTest, AFullPrizeIsClaimedOnceFromItsDetail) {
  Model().AddGoods2BagList(106, 1.0f, false);
  PrizesListDialog::Open(106);
  engine.RunSeconds(0.5);
  const auto dialog = UIMgr::GetView<PrizesListDialog>();
  EXPECT_EQ(Text(dialog, "Panel/des"), "Gift card");
  EXPECT_EQ(Text(dialog, "Panel/progress/Text"), "1/1");
  ASSERT_TRUE(At(dialog, "Panel/btn_claim")->activeSelf());
  Click(dialog, "Panel/btn_claim");
  EXPECT_EQ(Rewards(), (std::vector<std::pair<int, int>>{{106, 1}}));
  EXPECT_EQ(Text(dialog, "Panel/progress/Text"), "0/1");
  EXPECT_FALSE(At(dialog, "Panel/btn_claim")->activeSelf()) << "nothing more to claim";
  // The button is hidden by now, so the method is called directly: the refusal has to come from
  // the claim itself, not just from the hidden button.
  dialog->OnClaim();
  EXPECT_EQ(Rewards().size(), 1u) << "a second claim gives nothing";
  EXPECT_EQ(UIMgr::GetState<PrizesListDialog>(), EViewState::Open);
}

TEST_F(PrizeDialogsTest, TheGalleryPagesWithinItsPictures) {
  PrizesListDialog::Open(101);  // three pictures
  engine.RunSeconds(0.5);
  const auto dialog = UIMgr::GetView<PrizesListDialog>();
  EXPECT_EQ(dialog->shownIndex(), 0);
  dialog->GotoNextByIndex(2, false);
  EXPECT_EQ(dialog->shownIndex(), 2);
  // true steps forward and false steps back: at the last picture 2 stays 2, then becomes 1.
  dialog->GotoNext(true);
  EXPECT_EQ(dialog->shownIndex(), 2) << "no picture after the last";
  dialog->GotoNext(false);
  EXPECT_EQ(dialog->shownIndex(), 1);
  auto* points = At<engine::Transform>(dialog, "Panel/points");
  ASSERT_EQ(points->childCount(), 3);
  EXPECT_TRUE(points->GetChild(1)->gameObject()->GetComponent<engine::Toggle>()->isOn());

  // Swipes on the gallery: to the left shows the next picture, none past the last; to the right the previous.
  auto* swipe = At<PuzzleScrollGoods>(dialog, "Panel/Scroll View");
  ASSERT_NE(swipe, nullptr);
  // Gives just the start and end positions, with no drag event between them; 300 to 100 is a swipe
  // of 200 to the left at constant height.
  const auto drag = [swipe](float fromX, float toX) {
    engine::PointerEventData data;
    data.position = {fromX, 400};
    swipe->OnBeginDrag(data);
    data.position = {toX, 400};
    swipe->OnEndDrag(data);
  };
  drag(300, 100);
  EXPECT_EQ(dialog->shownIndex(), 2);
  drag(300, 100);
  EXPECT_EQ(dialog->shownIndex(), 2);
  drag(100, 300);
  EXPECT_EQ(dialog->shownIndex(), 1);
  EXPECT_TRUE(points->GetChild(1)->gameObject()->GetComponent<engine::Toggle>()->isOn());

  // A prize with fewer pictures hides the rest.
  dialog->Close();
  engine.RunSeconds(0.5);
  PrizesListDialog::Open(106);
  engine.RunSeconds(0.5);
  // The pointer from the first opening still serves, as reopening uses the same nodes. The three
  // points stay in place and the two surplus ones are switched off.
  EXPECT_TRUE(points->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(points->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(points->GetChild(2)->gameObject()->activeSelf());
}

TEST_F(PrizeDialogsTest, TheUnlockDialogShowsHowFarThePlayerIs) {
  UnlockDialog::Open(2.5f, 10, "Keep playing to unlock");
  engine.RunSeconds(0.5);
  const auto dialog = UIMgr::GetView<UnlockDialog>();
  EXPECT_EQ(Text(dialog, "Panel/des"), "Keep playing to unlock");
  EXPECT_EQ(Text(dialog, "Panel/progress/Text"), "2.5/10");
  EXPECT_FLOAT_EQ(Fill(dialog, "Panel/progress/Image"), 0.25f);
  // Opened again without closing: 12 of 10 would be 1.2, and the bar is held at 1. No frame runs
  // before the check, so the fill has to be set within Open.
  UnlockDialog::Open(12, 10, "");
  EXPECT_FLOAT_EQ(Fill(dialog, "Panel/progress/Image"), 1.0f);
}

}  // namespace
}  // namespace prize_views_testing
