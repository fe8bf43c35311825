// The framework's own views: toast messages and their timing, the waiting view's place, the frame
// view's rectangle on tall and wide screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/canvas_layer.h"
#include "framework/ui/flow_banner.h"
#include "framework/ui/toast.h"
#include "framework/ui/waiting_view.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// Opens the toast, the waiting view and the banner through the view manager that the fixture
// builds, then reads the outcome from scene objects, layer lists and the recording face. The toast
// tests fetch one registered view by its class, give it messages and follow its label, height and
// scale while engine time is advanced by hand. The helpers look objects up by path below the root
// on each call, so the toast must have been opened first. The remaining tests check sorting by
// order and a rectangle's size on several screens.
class ToastTest : public ViewsTest {
 protected:
  engine::Transform* Content() { return UIMgr::GetView<Toast>()->root()->Find("Content"); }
  std::string Shown() {
    return UIMgr::GetView<Toast>()->root()->Find("Content/lb_message")->gameObject()->GetComponent<engine::Text>()->text();
  }
};

TEST_F(ToastTest, EmptyKeyShowsAndReportsNothing) {
  UIMgr::GetView<Toast>()->Open("");
  // None is the state of a view without a root object, so the empty key is dropped before the
  // toast is even built.
  EXPECT_EQ(UIMgr::GetState<Toast>(), EViewState::None);
  EXPECT_TRUE(face->uploads.empty());
}

TEST_F(ToastTest, EachMessageReportsTheViewAndTheText) {
  auto toast = UIMgr::GetView<Toast>();
  EXPECT_EQ(toast->Path(), "Common/UI/Toast");
  // Open takes a language key, which the recording face turns into "text of " plus the key;
  // OpenMsg shows its string as it is.
  toast->Open("no_coins");
  toast->OpenMsg("Saved");
  EXPECT_EQ(face->uploads, (std::vector<Upload>{{"all_interface_show", "/Toast"},
                                                {"all_toast_show", "text of no_coins"},
                                                {"all_interface_show", "/Toast"},
                                                {"all_toast_show", "Saved"}}));
  EXPECT_EQ(Shown(), "Saved");
}

TEST_F(ToastTest, ContentFollowsTheTextHeight) {
  auto toast = UIMgr::GetView<Toast>();
  toast->OpenMsg("One line");
  auto* content = static_cast<engine::RectTransform*>(Content());
  const float oneLine = content->rect().height;
  // The string has no spaces, so it can only wrap by breaking inside the word.
  toast->OpenMsg(std::string(300, 'w'));
  EXPECT_GT(content->rect().height, oneLine * 2) << "a long message wraps onto more lines";
}

TEST_F(ToastTest, ShrinksTwoSecondsAfterTheLastMessage) {
  auto toast = UIMgr::GetView<Toast>();
  toast->OpenMsg("first");
  engine.RunSeconds(1);
  toast->OpenMsg("second");
  EXPECT_EQ(Content()->localScale().x, 1.f);
  // This point is 1.95 s after the second message; had that message not restarted the wait, the
  // toast would have shrunk 2 s after the first.
  engine.RunSeconds(1.95);
  EXPECT_EQ(Content()->localScale().x, 1.f) << "still shown 2.95 s after the first";
  engine.RunSeconds(0.2);
  EXPECT_EQ(Content()->localScale().x, 0.f);
  EXPECT_EQ(UIMgr::GetState<Toast>(), EViewState::Open) << "the toast is never closed";
}

TEST_F(ToastTest, KeyWithArgumentsFillsTheMessage) {
  struct ArgsFace : RecordingFace {
    std::string GetLanguageMessage(const std::string&) override { return "{0} coins left of {1}"; }
  };
  auto args = std::make_shared<ArgsFace>();
  Common::AppFace::Self().AssembleAppFace(args);
  UIMgr::GetView<Toast>()->Open("coins_left", {3, 10});
  EXPECT_EQ(Shown(), "3 coins left of 10");
}

TEST_F(ToastTest, ShowsOverADialog) {
  auto dialog = View<TestDialog<10>>(EViewType::Dialog);
  dialog->Open();
  UIMgr::GetView<Toast>()->OpenMsg("hello");
  EXPECT_GT(mgr().GetCanvasTrans(EViewType::Toast)->GetSiblingIndex(),
            mgr().GetCanvasTrans(EViewType::Dialog)->GetSiblingIndex());
}

TEST_F(ViewsTest, WaitingViewLiesBetweenLowerOrdersAndTheErrorDialog) {
  auto below = View<PlainView<0>>(EViewType::Other, 0);
  auto error = View<PlainView<1>>(EViewType::Other, 100);
  // Opened out of order, so the list can only come from sorting. The waiting view opens last, and
  // equal orders keep the sequence shown, so its order must be at least 0 and below 100.
  error->Open();
  below->Open();
  UIMgr::GetView<WaitingView>()->Open();
  const auto& listed = mgr().Layer(EViewType::Other).viewList();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1], UIMgr::GetView<WaitingView>());
  EXPECT_EQ(listed[2], error);
}

struct FrameCase {
  int screenWidth, screenHeight;
  glm::vec2 expectedMax;
};

class FlowBannerTest : public ViewsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FlowBannerTest, FullScreenRectangleInReferenceUnits) {
  const FrameCase& c = GetParam();
  engine::Screen::SetSize(c.screenWidth, c.screenHeight);
  auto banner = UIMgr::GetView<FlowBanner>();
  banner->Open({0, 0, c.screenWidth, c.screenHeight});
  EXPECT_EQ(banner->min(), glm::vec2(0));
  EXPECT_NEAR(banner->max().x, c.expectedMax.x, 0.5f);
  EXPECT_NEAR(banner->max().y, c.expectedMax.y, 0.5f);
  auto* image = static_cast<engine::RectTransform*>(banner->root()->Find("Image"));
  EXPECT_EQ(image->sizeDelta(), banner->max() - banner->min());
}

// The wide screen is fitted by height: 1080 pixels become 1920 units, a scale of 0.5625, so 1920
// pixels become 1920 / 0.5625 = 3413.3 units. The tall screens are fitted by width and keep 1080.
INSTANTIATE_TEST_SUITE_P(Screens, FlowBannerTest,
                         ::testing::Values(FrameCase{1080, 2340, {1080, 2340}}, FrameCase{1920, 1080, {3413.3f, 1920}},
                                           FrameCase{1080, 1920, {1080, 1920}}));

}  // namespace
}  // namespace views_testing
