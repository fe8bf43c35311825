// Draws the withdraw screen with cards in all four states and its three dialogs off-screen, and
// saves them for review under the build folder's screenshots/.
#include <algorithm>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_instruction_dialog.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/ui/withdraw_success_dialog.h"
#include "tests/withdraw/ui/withdraw_views_fixture.h"

namespace withdraw_views_testing {
namespace {

using namespace WithdrawComponent;

class WithdrawScreenshotsTest : public WithdrawViewsTest {
 protected:
  WithdrawScreenshotsTest() : WithdrawViewsTest(true) {}
};

/// The line of the label's drawn layout that holds each unit of `part`, which must appear in it once.
std::vector<int> LinesOf(engine::Text& label, std::u16string_view part) {
  const engine::TextGenerator& layout = label.cachedTextGenerator();
  const size_t at = layout.text().find(part);
  EXPECT_NE(at, std::u16string::npos);
  std::vector<int> lines;
  for (size_t unit = at; at != std::u16string::npos && unit < at + part.size(); ++unit) {
    int line = 0;
    while (line + 1 < static_cast<int>(layout.lines().size()) &&
           layout.lines()[static_cast<size_t>(line) + 1].startCharIdx <= static_cast<int>(unit)) {
      ++line;
    }
    EXPECT_LT(static_cast<int>(unit), layout.characterCountVisible()) << "cut off below the label";
    lines.push_back(line);
  }
  return lines;
}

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

  // The title ribbon names the screen, and a countdown's time is never broken across lines.
  auto screen = UIMgr::GetView<WithdrawComponentView>();
  engine::Text* title = At<engine::Text>(screen, "Panel/Header/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), face->messages.at("cash_out"));
  engine::Text* countdown = nullptr;
  for (engine::Text* label : screen->root()->gameObject()->GetComponentsInChildren<engine::Text>()) {
    if (label->gameObject()->name() == "descLb2" && label->gameObject()->activeInHierarchy() &&
        label->transform()->parent()->gameObject()->name() == "Progress") {
      countdown = label;
    }
  }
  ASSERT_NE(countdown, nullptr);
  // The time is the last coloured part: "... <color=#ff8400>2d 22h 59m 58s</color>".
  const std::u16string& shown = countdown->text16();
  const size_t open = shown.rfind(u'>', shown.rfind(u"</color>")) + 1;
  const std::u16string time = shown.substr(open, shown.rfind(u"</color>") - open);
  EXPECT_EQ(time.size(), std::u16string_view(u"2d 22h 59m 58s").size());
  const std::vector<int> lines = LinesOf(*countdown, time);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.front()), static_cast<long>(lines.size()))
      << countdown->text();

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
