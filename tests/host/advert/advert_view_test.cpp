// The full-screen advert: its countdown on real time, the reward at its end, closing, clicks, and the
// input it keeps from everything below it while it is up.
#include "host/advert/advert_view.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/advert/advert_presenter.h"

namespace host {
namespace {

// Shows adverts through a presenter on a running engine and records each callback by name, so a
// test can compare both which events came and in what order. Time passes by running the engine,
// and closing is done either directly on the view or by a tap at screen coordinates. The tests
// also watch the input block, which has to begin with Show and end with the advert however it goes
// away.
class AdvertViewTest : public ::testing::Test {
 protected:
  // A headless advert closes itself when its time is up, so the tests that wait for the player
  // need headless off. The fixed size makes the tap coordinates below valid.
  void SetUp() override {
    engine::Application::SetHeadless(false);
    engine::Screen::SetSize(540, 960);
  }
  // The callbacks write into calls, which is destroyed before the presenter and the engine.
  // Adverts still up are therefore detached here, while the list exists.
  void TearDown() override {
    presenter.DetachAll();
    engine::Application::SetHeadless(true);
  }
  // Returns the view without running a frame, so a test can look at the state before the advert is
  // displayed. grantsReward matters for rewarded adverts only; an interstitial pays nothing even
  // with the default true.
  AdvertView* Show(AdvertKind kind, double seconds, bool grantsReward = true) {
    AdvertShow show;
    show.kind = kind;
    show.network = "Alpha";
    show.seconds = seconds;
    show.grantsReward = grantsReward;
    show.onDisplayed = [this] { calls.push_back("displayed"); };
    show.onClicked = [this] { calls.push_back("clicked"); };
    show.onRewarded = [this] { calls.push_back("rewarded"); };
    show.onClosed = [this] { calls.push_back("closed"); };
    return presenter.Show(std::move(show));
  }
  // Press and release are queued in separate frames, so the release finds the press already
  // handled.
  void Tap(float x, float y) {
    engine::Input::QueuePointerDown(0, {x, y});
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, {x, y});
    engine.RunFrame();
  }

  // Declared first and so destroyed last: the presenter never outlives the engine its adverts run
  // on.
  engine::Engine engine;
  AdvertPresenter presenter;
  std::vector<std::string> calls;
};

TEST_F(AdvertViewTest, ARewardedAdvertWatchedToItsEndGrantsTheRewardAndWaitsForClose) {
  AdvertView* view = Show(AdvertKind::Rewarded, 3);
  EXPECT_TRUE(calls.empty());  // displayed on its first frame, not inside Show
  engine.RunFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"displayed"});
  EXPECT_EQ(view->countdown(), 3);
  EXPECT_EQ(view->network(), "Alpha");

  // Game time stopped: the advert still counts down on real time.
  engine::Time::SetTimeScale(0);
  // Slightly more than the 3 seconds, so that the end is surely passed.
  engine.RunSeconds(3.1);
  // The time scale is global and would slow later tests to a halt if left at 0.
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(view->finished());
  EXPECT_TRUE(view->rewardGranted());
  EXPECT_EQ(calls.back(), "rewarded");
  engine.RunSeconds(5);  // a window waits for the player
  EXPECT_FALSE(view->closed());

  // The closed callback runs inside this call, but the presenter lets go of the advert only in the
  // next frame.
  view->PressClose();
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "rewarded", "closed"}));
  engine.RunFrame();
  EXPECT_EQ(presenter.Top(), nullptr);
}

TEST_F(AdvertViewTest, ClosingEarlyOrAProfileWithoutRewardGrantsNothing) {
  AdvertView* early = Show(AdvertKind::Rewarded, 5);
  engine.RunSeconds(2);
  // Read before closing, while the view is certain to exist.
  EXPECT_FALSE(early->rewardGranted());
  early->PressClose();
  // Runs well past the original 5 seconds to show that no reward arrives late.
  engine.RunSeconds(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "closed"}));

  calls.clear();
  AdvertView* stingy = Show(AdvertKind::Rewarded, 1, false);
  engine.RunSeconds(2);
  EXPECT_FALSE(stingy->rewardGranted());
  EXPECT_EQ(calls, std::vector<std::string>{"displayed"});

  calls.clear();
  // Grants nothing although grantsReward is true: the kind decides first.
  AdvertView* interstitial = Show(AdvertKind::Interstitial, 1);
  engine.RunSeconds(2);
  EXPECT_FALSE(interstitial->rewardGranted());
  EXPECT_EQ(calls, std::vector<std::string>{"displayed"});
}

TEST_F(AdvertViewTest, HeadlessTheAdvertClosesItselfAfterItsTime) {
  engine::Application::SetHeadless(true);
  AdvertView* view = Show(AdvertKind::Rewarded, 2);
  // Checked on both sides of the 2 second mark, at 1.9 and at 2.1.
  engine.RunSeconds(1.9);
  EXPECT_FALSE(view->closed());
  engine.RunSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "rewarded", "closed"}));
}

// The screen is 540 x 960 pixels, half the canvas reference: the close button's centre lies 55
// pixels in from the top right corner.
constexpr glm::vec2 kClose{540 - 55, 960 - 55};
// Well away from the close button. The y axis points up, so 960 is the top edge.
constexpr glm::vec2 kMiddle{270, 480};

TEST_F(AdvertViewTest, TapsGoToTheAdvertAndItsCloseButton) {
  EXPECT_FALSE(AdvertView::IsInputBlocked());
  AdvertView* view = Show(AdvertKind::Interstitial, 5);
  // Blocked from the moment of Show, before the first frame, so no tap can slip through to the
  // game.
  EXPECT_TRUE(AdvertView::IsInputBlocked());
  engine.RunFrame();

  Tap(kMiddle.x, kMiddle.y);
  EXPECT_EQ(calls.back(), "clicked");
  EXPECT_FALSE(view->closed());
  Tap(kClose.x, kClose.y);
  EXPECT_EQ(calls.back(), "closed");
  EXPECT_FALSE(AdvertView::IsInputBlocked());
}

TEST_F(AdvertViewTest, TheAdvertBlocksInputBelowItWhileShown) {
  // The game's own screen: an event system and a full-screen button on an ordinary canvas.
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* screen = engine::GameObject::Create("GameScreen");
  screen->AddComponent<engine::Canvas>();
  screen->AddComponent<engine::CanvasScaler>();
  screen->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* play = engine::GameObject::Create("Play", screen->transform());
  // Anchors at opposite corners with no size difference stretch the button over the whole canvas,
  // so any tap on the screen would hit it.
  auto* rect = play->UseTransform<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  auto* button = play->AddComponent<engine::Button>();
  // The image gives the button a surface that the raycaster can hit.
  button->SetTargetGraphic(play->AddComponent<engine::Image>());
  int plays = 0;
  button->onClick.AddListener([&] { ++plays; });
  engine.RunFrame();
  Tap(kMiddle.x, kMiddle.y);
  // Proves that the button works by itself; otherwise the unchanged count below would mean
  // nothing.
  ASSERT_EQ(plays, 1);

  Show(AdvertKind::Rewarded, 5);
  engine.RunFrame();
  Tap(kMiddle.x, kMiddle.y);
  Tap(kClose.x, kClose.y);
  EXPECT_EQ(plays, 1);  // neither tap went through the advert
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "clicked", "closed"}));

  // The same spot reaches the game again as soon as the advert is closed.
  Tap(kMiddle.x, kMiddle.y);
  EXPECT_EQ(plays, 2);
}

TEST_F(AdvertViewTest, TheCountdownShowsTheWholeSecondsLeft) {
  // Part seconds are rounded up: 2.5 left shows 3, and about 1.5 left shows 2. After 2.6 seconds
  // in all the reward text takes the number's place.
  AdvertView* view = Show(AdvertKind::Rewarded, 2.5);
  engine.RunFrame();
  auto* label = view->gameObject()->transform()->Find("Surface/Countdown")->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "3");
  engine.RunSeconds(1);
  EXPECT_EQ(label->text(), "2");
  engine.RunSeconds(1.6);
  EXPECT_EQ(label->text(), "Reward granted");
}

TEST_F(AdvertViewTest, AnAdvertTornDownWithTheEngineCountsAsClosed) {
  AdvertView* view = Show(AdvertKind::Interstitial, 5);
  // Destroys the object without going through the close button. The closed callback must still
  // come and the block must end, or the game would wait on an advert that is gone.
  engine::GameObject::Destroy(view->gameObject());
  engine.RunFrame();
  EXPECT_EQ(calls.back(), "closed");
  EXPECT_FALSE(AdvertView::IsInputBlocked());
}

}  // namespace
}  // namespace host
