// Cashing out a ready card: an account must be typed, a claim takes a task and the card's
// need once, and the approval dialog counts the task's time down.
#include <algorithm>
#include <any>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/core/notice_center.h"
#include "framework/ui/toast.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/ui/withdraw_success_dialog.h"
#include "withdraw/ui/withdraw_task_item.h"
#include "withdraw/withdraw_notice.h"
#include "tests/withdraw/ui/withdraw_views_fixture.h"

namespace withdraw_views_testing {
namespace {

using namespace WithdrawComponent;

constexpr int kPayPal = 1;

// Listens for the submit notice and the claim callback, so that tests can count what a submit sets
// off. Submit drives the dialog through its input field and button, as a player would.
class WithdrawDialogsTest : public WithdrawViewsTest {
 protected:
  WithdrawDialogsTest() {
    // This flag is static and outlives the fixture, so the destructor sets it back to true. While
    // it is off, a card that cannot be claimed ends in a toast instead of the approval dialog.
    WithdrawSubmitDialog::isPD = false;
    submits = std::make_unique<NoticeAction>([this](int, const std::any&) { ++submitNotices; });
    NoticeCenter::Instance().Register(static_cast<int>(ENotice::Submit), *submits);
    claimHandler = WithdrawController::GetTaskCallBackNotice.Add(
        [this](const CardCfg& card, const TaskCfg& task) { claims.emplace_back(card.id, task.id); });
  }
  // Both handlers capture this fixture, and the places they are registered in outlive it, so they
  // must be removed here.
  ~WithdrawDialogsTest() override {
    NoticeCenter::Instance().Remove(static_cast<int>(ENotice::Submit), *submits);
    WithdrawController::GetTaskCallBackNotice.Remove(claimHandler);
    WithdrawSubmitDialog::isPD = true;
  }
  /// Opens the claim dialog of a card and submits the account text.
  std::shared_ptr<WithdrawSubmitDialog> Submit(int cardId, const std::string& account, int payType) {
    WithdrawSubmitDialog::OpenData(Prefs().GetWithdrawTask(cardId), ConfigMgr::Instance().GetConfig<CardCfg>(cardId),
                                   payType);
    // The dialog gets half a second to open before its field is filled, and the second after the
    // click lets the toast or approval dialog appear. A call therefore moves the clock by about
    // 1.5 seconds.
    engine.RunSeconds(0.5);
    const auto dialog = UIMgr::GetView<WithdrawSubmitDialog>();
    At<engine::InputField>(dialog, "Panel/InputField")->SetText(account);
    Click(dialog, "Panel/Button");
    engine.RunSeconds(1);
    return dialog;
  }
  // The view is dereferenced only while the toast is open; otherwise the result is an empty text.
  static std::string LastToast() {
    const auto toast = UIMgr::GetView<Toast>();
    return UIMgr::GetState<Toast>() == EViewState::Open ? toast->message() : "";
  }
  bool ApprovalOpen() const { return UIMgr::GetState<WithdrawSuccessDialog>() == EViewState::Open; }
  int Uploads(const std::string& code) const {
    return static_cast<int>(std::count_if(face->records.begin(), face->records.end(),
                                          [&code](const Record& r) { return r.operationCode == code; }));
  }

  std::unique_ptr<NoticeAction> submits;
  int submitNotices = 0;
  int claimHandler = 0;
  // Card id and task id of each claim, in the order they were raised.
  std::vector<std::pair<int, int>> claims;
};

TEST_F(WithdrawDialogsTest, OnlyAnEmptyAccountIsRefusedAndAnyOtherTextClaimsTheCard) {
  // Card 1 needs 500 coins, so the balance is no reason for a refusal.
  Controller().SetCoin(600);
  const std::vector<int> stack = Prefs().TaskStack_UnAccept();
  Submit(1, "", kPayPal);
  EXPECT_EQ(LastToast(), "Please enter your payment account");
  EXPECT_FALSE(Prefs().GetWithdrawTask(1).HasTask());
  EXPECT_EQ(Prefs().TaskStack_UnAccept(), stack);
  // 0 means that no payment method is stored for the card.
  EXPECT_EQ(Prefs().GetCachePayType(1), 0);
  EXPECT_TRUE(claims.empty());
  EXPECT_EQ(submitNotices, 0);
  EXPECT_EQ(Uploads("redeem_cashout"), 0);
  EXPECT_FALSE(ApprovalOpen());
  EXPECT_EQ(UIMgr::GetState<WithdrawSubmitDialog>(), EViewState::Open) << "the player can type an account";

  // The text is not trimmed, so three spaces pass where the empty text was refused.
  Submit(1, "   ", kPayPal);
  EXPECT_TRUE(Prefs().GetWithdrawTask(1).HasTask()) << "blanks count as an account";
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_TRUE(ApprovalOpen());
}

TEST_F(WithdrawDialogsTest, AClaimTakesTheTopTaskOnceAndTellsTheGameToPay) {
  Controller().SetCoin(600);
  // The screen is opened before the claim, and its haveGetTask flag is checked afterwards.
  WithdrawComponentView::OpenScreen();
  engine.RunFrames(2);
  const std::int64_t claimedAt = Now();
  // The top of the stack is the last element, and that is the task a claim must take.
  const int top = Prefs().TaskStack_UnAccept().back();
  Submit(1, "player@example.com", kPayPal);

  const WithdrawTaskData record = Prefs().GetWithdrawTask(1);
  EXPECT_EQ(record.TaskId, top);
  // Times are in milliseconds. Submit spends about 500 of them opening the dialog before the
  // click, which leaves some 100 to spare.
  EXPECT_NEAR(static_cast<double>(record.TaskStartTime), static_cast<double>(claimedAt), 600);
  EXPECT_EQ(Prefs().GetCachePayType(1), kPayPal);
  EXPECT_EQ(claims, (std::vector<std::pair<int, int>>{{1, top}})) << "the game takes the need once";
  EXPECT_EQ(std::count(Prefs().TaskStack_UnAccept().begin(), Prefs().TaskStack_UnAccept().end(), top), 0);
  EXPECT_EQ(submitNotices, 1);
  EXPECT_EQ(face->records.back(), (Record{"redeem_cashout", "5", "1"}));
  EXPECT_TRUE(ApprovalOpen());
  EXPECT_TRUE(WithdrawComponentView::haveGetTask);
  // The account a player types must not reach either log.
  for (const auto& line : log.others) EXPECT_EQ(line.find("player@example.com"), std::string::npos) << line;
  for (const auto& line : log.errors) EXPECT_EQ(line.find("player@example.com"), std::string::npos) << line;

  // The same card again, as if its button had been tapped twice: no second task, no second payment.
  Submit(1, "player@example.com", kPayPal);
  EXPECT_EQ(LastToast(), "This card cannot be cashed out right now.");
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_EQ(Prefs().GetWithdrawTask(1).TaskId, top);
  // The count stays at one because a refused submit uploads nothing.
  EXPECT_EQ(Uploads("redeem_cashout"), 1);
}

TEST_F(WithdrawDialogsTest, AShortBalanceIsNeverClaimed) {
  // One coin less than card 1 needs.
  Controller().SetCoin(499);
  Submit(1, "player@example.com", kPayPal);
  EXPECT_EQ(LastToast(), "This card cannot be cashed out right now.");
  EXPECT_FALSE(Prefs().GetWithdrawTask(1).HasTask());
  EXPECT_TRUE(claims.empty());

  // With the dialog's own check on, the submit goes on to the approval dialog, still without a claim.
  WithdrawSubmitDialog::isPD = true;
  Submit(1, "player@example.com", kPayPal);
  EXPECT_FALSE(Prefs().GetWithdrawTask(1).HasTask());
  EXPECT_TRUE(claims.empty());
  EXPECT_TRUE(ApprovalOpen());
  // The one upload belongs to this second submit, as the refused one before it sent none.
  EXPECT_EQ(Uploads("redeem_cashout"), 1);
  // Without a task there is neither a level goal nor a countdown to describe, so the label stays
  // empty.
  EXPECT_EQ(At<engine::Text>(UIMgr::GetView<WithdrawSuccessDialog>(), "Panel/DescLabel")->text(), "");
}

TEST_F(WithdrawDialogsTest, AClaimWithTheLevelsAlreadyPassedGoesStraightToTheQueue) {
  Controller().SetGem(5);
  // The progress is set before the claim, so the claim itself has to set off the completion check.
  Prefs().SetTaskProgress(100);
  WithdrawComponentView::OpenScreen();
  engine.RunFrames(2);
  // The completion handler the withdraw clock adds at start-up.
  const int completion = WithdrawController::UpdateTaskProgressNotice.Add([] {
    // Goes over all cards and moves those holding a task into the queue. It captures nothing and
    // reaches the data through the singletons.
    for (const auto& card : ConfigMgr::Instance().GetAllConfig<CardCfg>()) {
      if (WithdrawPrefs::Instance().GetWithdrawTask(card->id).HasTask()) WithdrawPrefs::Instance().StartProcessing(card->id);
    }
  });
  Submit(2, "+1 415 555 0101", 3);
  // Removed by its id, so that the handler does not run in later tests.
  WithdrawController::UpdateTaskProgressNotice.Remove(completion);
  const int queue = Prefs().GetTaskProcessing(2);
  // A queue number lies from 8999 to 9499.
  EXPECT_GE(queue, 8999);
  EXPECT_LT(queue, 9500);
  const auto screen = UIMgr::GetView<WithdrawComponentView>();
  // The screen lists its cards in reverse table order, so the item is looked up by card id, not by
  // position.
  const auto item = std::find_if(screen->cards().begin(), screen->cards().end(),
                                 [](const auto& card) { return card->card()->id == 2; });
  ASSERT_NE(item, screen->cards().end());
  EXPECT_EQ((*item)->state(), TaskState::Processing);
}

TEST_F(WithdrawDialogsTest, TheApprovalDialogCountsDownAndClosesWhenTheTimeIsUp) {
  // Replaces the task table with a single task of 90 seconds, shown as 01m 30s, so the whole
  // countdown fits in the test.
  ConfigMgr::Instance().InitCoinfig<TaskCfg>(R"([{"id": 1, "need": 60, "timeLimit": 90}])");
  const WithdrawTaskData record{1, 1, Now(), 0};
  WithdrawSuccessDialog::OpenData(record, ConfigMgr::Instance().GetConfig<CardCfg>(1), kPayPal);
  // Short enough that the countdown still shows its full time.
  engine.RunSeconds(0.05);
  const auto dialog = UIMgr::GetView<WithdrawSuccessDialog>();
  EXPECT_EQ(At<engine::Text>(dialog, "Panel/DescLabel")->text(), "Pass 60 levels within\n01m 30s");
  EXPECT_EQ(At<engine::Text>(dialog, "Panel/priceLb")->text(), "$5");
  Pass(60);
  const std::string later = At<engine::Text>(dialog, "Panel/DescLabel")->text();
  // The 60 seconds come on top of the opening frames, so the remainder may already have dropped
  // just below 30 and read 29.
  EXPECT_TRUE(later == "Pass 60 levels within\n00m 30s" || later == "Pass 60 levels within\n00m 29s") << later;
  // About 89 of the 90 seconds have now passed; the next three go beyond the limit.
  Pass(29);
  EXPECT_TRUE(ApprovalOpen());
  Pass(3);
  EXPECT_FALSE(ApprovalOpen()) << "closed at the first update after the time ran out";
}

}  // namespace
}  // namespace withdraw_views_testing
