// The network layer's busy indicator and retry question, answered by the game's face on the real
// view manager: the waiting view and the network-error dialog with its retry button.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen_locator.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "framework/ui/waiting_view.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/network_error_ui.h"
#include "tests/framework/core/log_capture.h"
#include "tests/game/game_start.h"

namespace {

// Builds the real view manager from its prefab and installs the game's face in the network layer,
// so a question takes the same way as in the game. Components are registered first because the
// prefab is instantiated from them.
class NetworkFaceTest : public ::testing::Test {
 protected:
  NetworkFaceTest() {
    game_testing::RegisterAllComponentsOnce();
    // A fixed screen and safe area give the retry button a definite place, which PressRetry turns
    // into a pointer position.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    // Opening and closing are animated, so without tweens on this engine the dialog would not
    // reach the end of its close and no answer would come.
    engine::InstallTweens(engine);
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) manager = *engine::Instantiate(**prefab);
    AppFaceMgr::Install();
  }
  ~NetworkFaceTest() override {
    // The holders are emptied before the view manager goes, and the last frame lets its
    // destruction finish while the engine still exists.
    Common::AppFace::Self().AssembleAppFace(nullptr);
    NetLayer::AppFace::Self().AssembleAppFace(nullptr);
    engine::GameObject::Destroy(manager);
    engine.RunFrame();
  }

  /// Asks the retry question and keeps the answer when it comes.
  void Ask() {
    NetLayer::AppFace::Instance().OpenInterrupt(NetLayer::RetryContext{}).Then([this](const NetLayer::RetryResult& r) {
      answer = r;
    });
  }
  // Presses the button as a finger would: its centre on screen is looked up, then down and up are
  // queued with a frame after each, so the click passes through the real input path.
  void PressRetry() {
    std::shared_ptr<NetworkErrorUI> dialog = UIMgr::GetView<NetworkErrorUI>();
    engine::Transform* button = dialog->root()->Find("Panel/retryBt");
    ASSERT_NE(button, nullptr);
    std::optional<glm::vec2> at = engine::UiScreenPointOf(*button->gameObject());
    ASSERT_TRUE(at) << "the retry button is not on screen";
    engine::Input::QueuePointerDown(0, *at);
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, *at);
    engine.RunFrame();
  }
  // A view that was never loaded has no root, so that is tested first and counts as not shown.
  static bool Shown(const std::shared_ptr<IView>& view) { return view->root() && view->root()->gameObject()->activeSelf(); }

  framework_testing::LogCapture log;
  engine::Engine engine;
  engine::GameObject* manager = nullptr;
  std::optional<NetLayer::RetryResult> answer;
};

TEST_F(NetworkFaceTest, HidingTheIndicatorBeforeItWasEverShownChangesNothing) {
  NetLayer::AppFace::Instance().ShowIndicator(false);
  engine.RunFrame();
  // Hiding must not load the view merely to hide it; the missing root shows that it did not. The
  // later hide, after a real show, only deactivates the view.
  EXPECT_EQ(UIMgr::GetView<WaitingView>()->root(), nullptr) << "the waiting view was never loaded";
  NetLayer::AppFace::Instance().ShowIndicator(true);
  EXPECT_TRUE(Shown(UIMgr::GetView<WaitingView>()));
  NetLayer::AppFace::Instance().ShowIndicator(false);
  EXPECT_FALSE(Shown(UIMgr::GetView<WaitingView>()));
}

TEST_F(NetworkFaceTest, RetryAnswersOnlyOnceTheDialogHasClosedAndNeverFallsBack) {
  Ask();
  // Half a second covers the opening animation, so the dialog is ready to be pressed.
  engine.RunSeconds(0.5);
  std::shared_ptr<NetworkErrorUI> dialog = UIMgr::GetView<NetworkErrorUI>();
  ASSERT_TRUE(Shown(dialog));
  EXPECT_EQ(dialog->order(), 100) << "the dialog lies above the waiting view";
  EXPECT_FALSE(answer) << "nothing is answered while the dialog shows";

  PressRetry();
  // PressRetry runs just two frames, too few for the close animation, so the answer must still be
  // missing here and arrive in the next half second.
  EXPECT_FALSE(answer) << "the answer waits for the close animation";
  engine.RunSeconds(0.5);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->bRetry);
  EXPECT_FALSE(answer->bFallback);
  EXPECT_FALSE(Shown(dialog));
}

TEST_F(NetworkFaceTest, ASecondQuestionStartsWithRetryClearedAndTheBackKeyCannotDismissIt) {
  Ask();
  engine.RunSeconds(0.5);
  PressRetry();
  engine.RunSeconds(0.5);
  ASSERT_TRUE(answer && answer->bRetry);

  // The first answer is cleared, or it would be taken for an answer to the second question.
  answer.reset();
  Ask();
  engine.RunSeconds(0.5);
  // The view manager returns the same dialog for both questions, so opening it has to clear the
  // flag the first press left set.
  EXPECT_FALSE(UIMgr::GetView<NetworkErrorUI>()->bClickRetry);
  engine::Input::QueueKey(engine::kBackKey, true);
  engine.RunFrame();
  engine::Input::QueueKey(engine::kBackKey, false);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(answer) << "the back key does nothing on the dialog";
  EXPECT_TRUE(Shown(UIMgr::GetView<NetworkErrorUI>()));
}

TEST_F(NetworkFaceTest, TheDialogsTextsComeFromTheMessageTable) {
  Ask();
  engine.RunSeconds(0.5);
  engine::Transform* label = UIMgr::GetView<NetworkErrorUI>()->root()->Find("Panel/retryBt/lb_retry");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), "Retry");
}

TEST_F(NetworkFaceTest, OpeningWithACallbackAndClosingByCodeAnswersNoRetry) {
  std::shared_ptr<NetworkErrorUI> dialog = UIMgr::GetView<NetworkErrorUI>();
  std::vector<bool> answers;
  dialog->Open([&answers](bool retry) { answers.push_back(retry); }, true);
  engine.RunSeconds(0.5);
  ASSERT_TRUE(Shown(dialog)) << "the close-button flag changes nothing";
  // CloseClick wants a button as its argument, and the retry button is simply at hand. Passing it
  // does not count as pressing retry, so the callback gets false.
  UIButton* retry = dialog->root()->Find("Panel/retryBt")->gameObject()->GetComponent<UIButton>();
  dialog->CloseClick(*retry);
  EXPECT_TRUE(answers.empty()) << "the answer waits for the close animation";
  engine.RunSeconds(0.5);
  // Comparing the whole list also checks that the callback ran exactly once.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Shown(dialog));
}

}  // namespace
