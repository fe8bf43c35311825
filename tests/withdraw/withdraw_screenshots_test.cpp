// Draws the withdraw screen with cards in all four states and its three dialogs off-screen, and
// saves them for review under the build folder's screenshots/.
#include "engine/ui/input_field.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_instruction_dialog.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/ui/withdraw_success_dialog.h"
#include "tests/withdraw/withdraw_views_fixture.h"

namespace withdraw_views_testing {
namespace {

using namespace WithdrawComponent;

class WithdrawScreenshotsTest : public WithdrawViewsTest {
 protected:
  WithdrawScreenshotsTest() : WithdrawViewsTest(true) {}
};

TEST_F(WithdrawScreenshotsTest, ScreenAndDialogsDrawn) {
  // Card 6 waits for balance, 5 is ready, 4 runs its task, 3 is in the queue.
  Controller().SetCoin(2600);
  Controller().SetGem(12.5f);
  Prefs().SetTaskProgress(70);
  Prefs().SaveWithDrawTask({4, 2, Now() - 3'600'000, 0});
  Prefs().SetCachePayType(4, 2);
  Prefs().SaveWithDrawTask({3, 1, Now() - 7'200'000, 0});
  Prefs().SetCachePayType(3, 22);
  Prefs().StartProcessing(3);
  WithdrawComponentView::OpenScreen();
  engine.RunSeconds(1);
  Screenshot("withdraw_screen_cards");

  WithdrawSubmitDialog::OpenData(Prefs().GetWithdrawTask(5), ConfigMgr::Instance().GetConfig<CardCfg>(5), 1);
  engine.RunSeconds(1);
  At<engine::InputField>(UIMgr::GetView<WithdrawSubmitDialog>(), "Panel/InputField")->SetText("player@example.com");
  Screenshot("withdraw_dialog_submit");

  WithdrawSuccessDialog::OpenData(Prefs().GetWithdrawTask(4), ConfigMgr::Instance().GetConfig<CardCfg>(4), 1);
  engine.RunSeconds(1.5);
  Screenshot("withdraw_dialog_approval");
  UIMgr::GetView<WithdrawSuccessDialog>()->Close();
  engine.RunSeconds(1);

  WithdrawInstructionDialog::OpenDialog();
  engine.RunSeconds(1);
  Screenshot("withdraw_dialog_instructions");
}

}  // namespace
}  // namespace withdraw_views_testing
