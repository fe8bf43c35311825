// The side games in cash mode, end to end on the simulated phone: the prize screen gives a bubble's
// piece for a real rewarded video from the waterfall manager and spins its wheel, then the withdraw
// screen claims a ready card: the stored cash drops by the card's need, the card's task runs, and
// once its levels are passed the card waits in the queue, whose number the withdraw clock lowers.
// Both screens open from the play screen's prize button and withdraw entry. The advert manager is a
// run-wide singleton bound to this phone, so the story runs in a child process.
#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "app/src/registration.h"
#include "engine/base/wall_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/input_field.h"
#include "framework/core/config_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/game_mgr.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/puzzle_prizes_view.h"
#include "tests/sdk/ads/ads_fixture.h"
#include "withdraw/task_cfg.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/ui/withdraw_task_item.h"
#include "withdraw/withdraw_prefs.h"

namespace {

using sdk_testing::FlowAdMgr;
using namespace PrizeGame;
using namespace WithdrawComponent;

constexpr const char* kAdverts = R"([{"reward_virtual_id": 11, "utm_source": "default", "ad_config": []}])";
constexpr const char* kContent = "Panel/Scroll View/Viewport/Content/";
constexpr int kGemCard = 2;  // $5 from 5 cash

class SideGamesStoryTest : public sdk_testing::AdsTest {
 protected:
  void PlayTheStory() {
    Start(profile);
    bool setUp = false;
    FlowAdMgr::Instance().InitWith772(kAdverts, ModulesApi(), nullptr, [&](bool) { setUp = true; }, false, false);
    if (!PumpUntil([&] { return setUp; })) Fail("the advert set-up never answered");
    // The wall clock follows the virtual one, so the withdraw clock sees its queue steps fall due.
    const std::int64_t wallStart = engine::WallClock::NowUtc();
    engine::WallClock::SetUtcSource(
        [wallStart] { return wallStart + static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000); });
    AppFaceMgr::Install();
    GiftCardABTest::Instance().Reset0(true);
    PrizeUnlockABTest::Instance().SetPuzzlePrizesOpen(true);
    GamePrefs::Instance().SetCashCount(12);
    GamePrefs::Instance().SetCurLevel(3);
    LoadThePlayScene();

    TakeABubble();
    SpinTheWheel();
    ClaimACard();
    EndStory(0);
  }

  /// The play scene brings its own view manager, the game manager and the play screen.
  void LoadThePlayScene() {
    brimful::RegisterAllComponents();
    engine::GameObject::Destroy(UIMgr::Instance()->gameObject());
    Run(0.05);
    if (!engine::SceneManager::LoadNow(GameControl::kSceneName).Ok()) Fail("no play scene");
    Run(0.5);
    if (!GameMgr::instance() || UIMgr::GetState<UIGame>() != EViewState::Open) Fail("the play screen is not up");
  }

  void AwaitAVideoLoaded(const char* what) {
    if (!PumpUntil([] { return FlowAdMgr::Instance().IsRewardAdReady(); })) {
      Fail(std::string("no rewarded video loaded for ") + what);
    }
  }
  /// Waits for a rewarded video to play and the dialog it earns to open.
  template <class Dialog>
  void AwaitVideoThen(const char* what) {
    for (int s = 0; s < 40 && UIMgr::GetState<Dialog>() != EViewState::Open; ++s) Run(0.5);
    if (UIMgr::GetState<Dialog>() != EViewState::Open) Fail(std::string("no dialog after the video for ") + what);
  }

  void TakeABubble() {
    Press(UIMgr::GetView<UIGame>(), "Panel/ProzesBt");
    Run(0.5);
    if (UIMgr::GetState<UI::PuzzlePrizesView>() != EViewState::Open) Fail("the prize button opened no prize screen");
    const auto screen = UIMgr::GetView<UI::PuzzlePrizesView>();
    const std::shared_ptr<PuzzleInfo> offer = screen->bubbleItems()[0]->offer();
    if (!offer) Fail("the first bubble offers nothing");
    AwaitAVideoLoaded("the bubble");
    Press(screen, std::string(kContent) + "bubble/BubbleItem1/btn_collect");
    AwaitVideoThen<UI::CongratulationDialog>("the bubble");
    const auto dialog = UIMgr::GetView<UI::CongratulationDialog>();
    const int goodsId = dialog->shownPiece()->GoodsId;
    const float before = PrizesModel::Instance().GetGoodsNumByGoodsId(goodsId);
    Press(dialog, "Panel/btn_claim");
    Run(1.5);
    if (PrizesModel::Instance().GetGoodsNumByGoodsId(goodsId) <= before) Fail("the bubble's piece is not in the bag");
    if (!offer->IsGained) Fail("the bubble's offer is not marked taken");
    if (PuzzlePrizesPrefs::Instance().BagGoodsInfo().find(std::to_string(goodsId)) == std::string::npos) {
      Fail("the bag is not stored");
    }
  }

  void SpinTheWheel() {
    const auto screen = UIMgr::GetView<UI::PuzzlePrizesView>();
    const size_t free = screen->remainingSlots().size();
    AwaitAVideoLoaded("the wheel");
    Press(screen, std::string(kContent) + "spin/btn_spin");
    AwaitVideoThen<UI::CongratulationDialog>("the wheel");
    Press(UIMgr::GetView<UI::CongratulationDialog>(), "Panel/btn_claim");
    Run(2);
    if (screen->spinning()) Fail("the wheel did not come to rest");
    if (screen->remainingSlots().size() != free - 1) Fail("the won slot is still free");
    int taken = 0;
    for (const auto& slot : PrizesModel::Instance().spinInfos) taken += slot->IsGained ? 1 : 0;
    if (taken != 1) Fail("not exactly one slot taken");
    if (PuzzlePrizesPrefs::Instance().SpinGoodsInfo().find("\"IsGained\":true") == std::string::npos) {
      Fail("the taken slot is not stored");
    }
    Press(screen, "Panel/btn_back");
    Run(0.5);
  }

  void ClaimACard() {
    GamePrefs& prefs = GamePrefs::Instance();
    Press(UIMgr::GetView<UIGame>(), "Panel/WithdrawComponentBt");
    Run(0.5);
    if (UIMgr::GetState<WithdrawComponentView>() != EViewState::Open) Fail("the withdraw entry opened no screen");
    const auto screen = UIMgr::GetView<WithdrawComponentView>();
    WithdrawTaskItem* card = nullptr;
    for (const auto& item : screen->cards()) {
      if (item && item->card()->id == kGemCard) card = item.Get();
    }
    if (!card || card->state() != TaskState::Active) Fail("the $5 card is not ready with 12 cash");
    const auto cash = card->gameObject()->transform()->Find("Active/cashBtn")->gameObject()->GetComponent<UIButton>();
    cash->onClick()(*cash);
    Run(0.5);
    const auto submit = UIMgr::GetView<WithdrawSubmitDialog>();
    submit->root()->Find("Panel/InputField")->gameObject()->GetComponent<engine::InputField>()->SetText("player@example.com");
    Press(submit, "Panel/Button");
    Run(1);

    if (prefs.CashCount() != 7.0f) Fail("the stored cash is " + std::to_string(prefs.CashCount()) + ", not 12 - 5");
    WithdrawPrefs& withdraw = WithdrawPrefs::Instance();
    const WithdrawTaskData task = withdraw.GetWithdrawTask(kGemCard);
    if (!task.HasTask()) Fail("the card has no task");
    if (card->state() != TaskState::Progress) Fail("the card does not show its running task");
    if (withdraw.GetTaskProcessing(kGemCard) != 0) Fail("the queue started before the levels were passed");

    // The task's levels are passed: the card waits in the queue, and the withdraw clock moves it up.
    const auto need = ConfigMgr::Instance().GetConfig<TaskCfg>(task.TaskId)->need;
    withdraw.SetTaskProgress(need);
    const int queued = withdraw.GetTaskProcessing(kGemCard);
    if (queued < 8999 || queued >= 9500) Fail("queue number " + std::to_string(queued));
    if (card->state() != TaskState::Processing) Fail("the card does not show the queue");
    Run(25);
    if (withdraw.GetTaskProcessing(kGemCard) >= queued) Fail("the queue did not move after its stage time");
  }

  template <class View>
  void Press(const std::shared_ptr<View>& view, const std::string& path) {
    engine::Transform* found = view ? view->root()->Find(path) : nullptr;
    UIButton* button = found ? found->gameObject()->GetComponent<UIButton>() : nullptr;
    if (!button || !button->onClick()) Fail("no button " + path);
    button->onClick()(*button);
  }

  [[noreturn]] void Fail(const std::string& why) { EndStory(1, why); }
};

TEST_F(SideGamesStoryTest, APieceFromABubbleAWheelSpinAndACashOutInCashMode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayTheStory(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
