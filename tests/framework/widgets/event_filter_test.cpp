// The touch filter lets only the first finger through and keeps a press with the object it hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/ui_blank.h"
#include "framework/widgets/ui_button.h"
#include "framework/widgets/ui_event_filter.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// Two buttons X (left) and Y (right) on the Dialog layer, under the filter on the Toast layer.
class EventFilterTest : public ViewsTest {
 protected:
  // The closing frame processes the new filter and buttons before a test queues its first pointer
  // event. The click counters are already zero here, because member initialisers run before the
  // constructor body.
  EventFilterTest() {
    mgr().SetCanvasTouchFilter();
    x = MakeButton("X", -300, &xClicks);
    y = MakeButton("Y", 300, &yClicks);
    engine.RunFrame();
  }
  // Multi-touch is global state and is on while the filter is installed, so it is switched off
  // again for the tests that follow.
  ~EventFilterTest() override { engine::Input::SetMultiTouchEnabled(false); }

  UIButton* MakeButton(const std::string& name, float x, int* clicks) {
    engine::GameObject* object = engine::GameObject::Create(name, mgr().GetCanvasTrans(EViewType::Dialog));
    auto* rect = object->UseTransform<engine::RectTransform>();
    rect->SetSizeDelta({300, 200});
    rect->SetAnchoredPosition({x, 0});
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<UIButton>();
    button->SetTargetGraphic(image);
    button->OnClick([clicks](UIButton&) { ++*clicks; });
    return button;
  }
  void Frame() { engine.RunFrame(); }

  // Screen pixels over the button centres. The canvas positions -300 and 300 map to 540 - 300 =
  // 240 and 540 + 300 = 840.
  static constexpr glm::vec2 kX{240, 960}, kY{840, 960};
  UIButton* x = nullptr;
  UIButton* y = nullptr;
  int xClicks = 0, yClicks = 0;
};

TEST_F(EventFilterTest, IsInstalledOnTheToastLayer) {
  ASSERT_NE(mgr().EventFilter(), nullptr);
  EXPECT_EQ(mgr().EventFilter()->gameObject(), mgr().GetCanvas(EViewType::Toast)->gameObject());
  EXPECT_NE(mgr().EventFilter()->GetComponent<UIBlank>(), nullptr);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
}

TEST_F(EventFilterTest, FirstFingerTapReachesTheButtonBeneath) {
  engine::Input::QueuePointerDown(0, kX);
  Frame();
  // The filter holds the pressed object between press and release, so this has to be read before
  // the release is queued.
  EXPECT_EQ(mgr().EventFilter()->selected(), x->gameObject());
  engine::Input::QueuePointerUp(0, kX);
  Frame();
  EXPECT_EQ(xClicks, 1);
  EXPECT_FALSE(mgr().EventFilter()->alreadySelecting());
}

TEST_F(EventFilterTest, SecondFingerDoesNothing) {
  // Finger 1 goes down with no finger 0 present, so it is the pointer id that gets it ignored, not
  // the order of arrival.
  engine::Input::QueuePointerDown(1, kY);
  Frame();
  engine::Input::QueuePointerUp(1, kY);
  Frame();
  EXPECT_EQ(yClicks, 0);
  EXPECT_FALSE(mgr().EventFilter()->alreadySelecting());
}

TEST_F(EventFilterTest, ReleaseOverAnotherButtonGoesToThePressedOneWithoutAClick) {
  engine::Input::QueuePointerDown(0, kX);
  Frame();
  EXPECT_EQ(x->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
  // The move gets a frame of its own, so the finger is already over Y when the release arrives. X
  // still receives that release and leaves its pressed state, but neither counter moves.
  engine::Input::QueuePointerMove(0, kY);
  Frame();
  engine::Input::QueuePointerUp(0, kY);
  Frame();
  EXPECT_EQ(xClicks, 0);
  EXPECT_EQ(yClicks, 0);
  EXPECT_NE(x->currentSelectionState(), engine::Selectable::SelectionState::Pressed) << "X got its release";
}

}  // namespace
}  // namespace views_testing
