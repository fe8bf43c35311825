// Draws the prize screen and each prize dialog off-screen and saves them for review under the build
// folder's screenshots/; checks the parts a player must see are on screen.
#include "tests/prizes/prize_views_fixture.h"

#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/prizes_list_dialog.h"
#include "prizes/ui/puzzle_prizes_view.h"
#include "prizes/ui/unlock_dialog.h"

namespace prize_views_testing {
namespace {

using namespace PrizeGame;
using namespace PrizeGame::UI;

class PrizeScreenshotsTest : public PrizeViewsTest {
 protected:
  PrizeScreenshotsTest() : PrizeViewsTest(true) {}
};

TEST_F(PrizeScreenshotsTest, PrizeScreenAndDialogsDrawn) {
  Model().AddGoods2BagList(101, 0.45f, false);
  Model().AddGoods2BagList(106, 1.0f, false);
  PuzzlePrizesView::OpenScreen();
  engine.RunSeconds(1.5);
  const auto screen = UIMgr::GetView<PuzzlePrizesView>();
  ASSERT_EQ(UIMgr::GetState<PuzzlePrizesView>(), EViewState::Open);
  Screenshot("prize_screen_list_bubbles");
  // Scrolled down to the wheel.
  auto* content = At<engine::RectTransform>(screen, "Panel/Scroll View/Viewport/Content");
  ASSERT_NE(content, nullptr);
  content->SetAnchoredPosition({0, 1200});
  engine.RunSeconds(0.5);
  Screenshot("prize_screen_wheel");

  PrizesListDialog::Open(106);
  engine.RunSeconds(1);
  Screenshot("prize_dialog_detail");
  UIMgr::GetView<PrizesListDialog>()->Close();
  engine.RunSeconds(1);

  CongratulationDialog::Open(Model().RandomOncePuzzle(0, 0, false), nullptr, true, "puzzle_flybubble", nullptr);
  engine.RunSeconds(1);
  Screenshot("prize_dialog_congratulation");
  UIMgr::GetView<CongratulationDialog>()->OnThanks();
  engine.RunSeconds(1);

  screen->Close();
  UnlockDialog::Open(3.2f, 10, "Reach $10.00 in cash to unlock the prizes");
  engine.RunSeconds(1);
  Screenshot("prize_dialog_unlock");
}

}  // namespace
}  // namespace prize_views_testing
