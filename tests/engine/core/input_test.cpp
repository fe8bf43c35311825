/*
 * Tests how queued input events become per-frame state. Nothing changes until RunFrame takes
 * events from the queue, and it may leave some for a later frame so that each press and release
 * can be observed. Pointers, keys and text go through the same steps.
 */
#include "engine/core/input.h"
#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

TEST_F(CoreTest, PressAndReleaseQueuedTogetherFallInSeparateFrames) {
  // The release is held back one frame, or a quick tap would never be seen as pressed: down in the
  // first frame, up in the second, gone in the third.
  Input::QueuePointerDown(0, {10, 20});
  Input::QueuePointerUp(0, {10, 20});
  engine.RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
  engine.RunFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  engine.RunFrame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(CoreTest, MultiTouchOffSeesOnlyTheFirstFinger) {
  Input::SetMultiTouchEnabled(false);
  Input::QueuePointerDown(1, {1, 1});
  Input::QueuePointerDown(2, {2, 2});
  engine.RunFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  Input::QueuePointerUp(1, {1, 1});
  // The first frame reports the lift and the next one drops the touch. Finger 2 is still down and
  // must not take its place.
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(Input::touchCount(), 0) << "the ignored finger stays ignored until it lifts";
  Input::SetMultiTouchEnabled(true);
  Input::QueuePointerDown(3, {3, 3});
  Input::QueuePointerDown(4, {4, 4});
  engine.RunFrame();
  // Finger 2 never lifted, so counting it now would give three.
  EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(CoreTest, KeysReportDownHeldAndUp) {
  Input::QueueKey(kBackKey, true);
  Input::QueueKey(kBackKey, false);
  // Text keeps its place in the queue behind the delayed key release, and so arrives with it in
  // the second frame.
  Input::QueueText("hé");
  engine.RunFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "") << "text queued after the key waits for the next frame";
  engine.RunFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "hé");
}

}  // namespace
}  // namespace engine::testing
