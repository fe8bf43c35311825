// The full-screen advert: its countdown on real time, the reward at its end, closing, clicks, and the
// input it keeps from everything below it while it is up.
#include "host/advert/advert_view.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "host/advert/advert_presenter.h"

namespace host {
namespace {

// Runs single adverts from Show to close and checks the sequence of callbacks they leave in a
// list. The engine supplies both time and pointer input, so a countdown is passed by running
// seconds and a tap by two frames. Show only puts the advert up; the displayed callback needs the
// first frame after it. Closing reports at once, by button, by tap or by the headless timer.
class AdvertViewTest : public ::testing::Test {
 protected:
  // Headless is switched off because such an advert would close by itself at the end of its time.
  void SetUp() override {
    engine::Application::SetHeadless(false);
    engine::Screen::SetSize(540, 960);
  }
  // Lets go of adverts still showing before the members are destroyed, as their callbacks point
  // into this fixture.
  void TearDown() override {
    presenter.DetachAll();
    engine::Application::SetHeadless(true);
  }
  // Each callback adds one word to calls, so one comparison covers events and order together.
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
  void Tap(float x, float y) {
    engine::Input::QueuePointerDown(0, {x, y});
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, {x, y});
    engine.RunFrame();
  }

  // Must stay above the presenter: members are destroyed from the last to the first, and the
  // engine has to go last.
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
  // With game time at a standstill only real time can bring the countdown to its end.
  engine.RunSeconds(3.1);
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(view->finished());
  EXPECT_TRUE(view->rewardGranted());
  EXPECT_EQ(calls.back(), "rewarded");
  engine.RunSeconds(5);  // a window waits for the player
  EXPECT_FALSE(view->closed());

  // Reports closed immediately; the frame that follows is what empties the presenter.
  view->PressClose();
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "rewarded", "closed"}));
  engine.RunFrame();
  EXPECT_EQ(presenter.Top(), nullptr);
}

TEST_F(AdvertViewTest, ClosingEarlyOrAProfileWithoutRewardGrantsNothing) {
  AdvertView* early = Show(AdvertKind::Rewarded, 5);
  engine.RunSeconds(2);
  early->PressClose();
  // Passes the point at which the full 5 seconds would have ended, so a late reward would show up
  // in calls.
  engine.RunSeconds(5);
  EXPECT_FALSE(early->rewardGranted());

  // The list is emptied between the parts so that each one compares its own events only.
  calls.clear();
  AdvertView* stingy = Show(AdvertKind::Rewarded, 1, false);
  engine.RunSeconds(2);
  EXPECT_FALSE(stingy->rewardGranted());
  EXPECT_EQ(calls, std::vector<std::string>{"displayed"});

  calls.clear();
  // Watched to its end as well, yet an interstitial has no reward to give.
  AdvertView* interstitial = Show(AdvertKind::Interstitial, 1);
  engine.RunSeconds(2);
  EXPECT_FALSE(interstitial->rewardGranted());
  EXPECT_EQ(calls, std::vector<std::string>{"displayed"});
}

TEST_F(AdvertViewTest, HeadlessTheAdvertClosesItselfAfterItsTime) {
  engine::Application::SetHeadless(true);
  AdvertView* view = Show(AdvertKind::Rewarded, 2);
  // Still open at 1.9 of 2 seconds; the next 0.2 carry it over the end, where reward and close
  // follow without a player.
  engine.RunSeconds(1.9);
  EXPECT_FALSE(view->closed());
  engine.RunSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "rewarded", "closed"}));
}

TEST_F(AdvertViewTest, TapsGoToTheAdvertAndItsCloseButtonWhileItBlocksInput) {
  EXPECT_FALSE(AdvertView::IsInputBlocked());
  AdvertView* view = Show(AdvertKind::Interstitial, 5);
  EXPECT_TRUE(AdvertView::IsInputBlocked());
  // One frame puts the advert on screen before it is tapped.
  engine.RunFrame();

  Tap(270, 480);  // the middle of the advert
  EXPECT_EQ(calls.back(), "clicked");
  EXPECT_FALSE(view->closed());
  // The point 40 pixels in from the top right corner, (500, 920) with y pointing up, is on the
  // button; the one near the bottom left is not. This makes sure that the next tap tests closing.
  ASSERT_TRUE(AdvertView::InCloseButton(540 - 40, 960 - 40));
  EXPECT_FALSE(AdvertView::InCloseButton(40, 40));
  Tap(540 - 40, 960 - 40);
  EXPECT_EQ(calls.back(), "closed");
  EXPECT_FALSE(AdvertView::IsInputBlocked());
}

TEST_F(AdvertViewTest, AnAdvertTornDownWithTheEngineCountsAsClosed) {
  AdvertView* view = Show(AdvertKind::Interstitial, 5);
  // The view goes away without being closed by anyone. The caller must still hear of it, and input
  // must be free again.
  engine::GameObject::Destroy(view->gameObject());
  engine.RunFrame();
  EXPECT_EQ(calls.back(), "closed");
  EXPECT_FALSE(AdvertView::IsInputBlocked());
}

}  // namespace
}  // namespace host
