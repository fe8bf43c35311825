// Singleton controller and model bases, and the routines hosted by the view manager.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "framework/ui/base_control.h"
#include "framework/ui/base_model.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// Checks a controller made on first request, a model that passes data codes on to registered
// views, and the waits and routines started through static calls of BaseView. The model tests read
// what arrived from the shared hook log; the timing tests step the engine and count callbacks.
// SampleControl hides its constructor and befriends its base, so the base can build it, and its
// Init asks for Instance again to record which object is reachable at that moment.
class SampleControl : public BaseControl<SampleControl> {
 public:
  int inits = 0;
  SampleControl* seenInInit = nullptr;

 protected:
  void Init() override {
    ++inits;
    seenInInit = &Instance();
  }

 private:
  friend class BaseControl<SampleControl>;
  SampleControl() = default;
};

TEST(BaseControlTest, InstanceIsMadeOnceAndReachesTheDerivedInit) {
  SampleControl& control = SampleControl::Instance();
  EXPECT_EQ(control.inits, 1);
  EXPECT_EQ(control.seenInInit, &control) << "an Init asking for Instance gets the same object";
  EXPECT_EQ(&SampleControl::Instance(), &control);
  EXPECT_EQ(control.inits, 1);
}

class SampleModel : public BaseModel<SampleModel> {};

class Throwing : public PlainView<30> {
 public:
  // Stands between two working views in the test below, so the model has to catch the exception
  // and go on for the later view to be told.
  void UpdateData(int) override { throw std::runtime_error("broken view"); }
};

TEST_F(ViewsTest, ModelPassesChangesToEachRegisteredViewOnce) {
  auto a = UIMgr::GetView<PlainView<0>>();
  auto broken = UIMgr::GetView<Throwing>();
  auto b = UIMgr::GetView<PlainView<1>>();
  SampleModel model;
  model.DataUpdate(1);  // no views: nothing
  model.RegisterDataUpdate(a);
  // A repeated registration must be dropped, or V0 would appear twice in the log.
  model.RegisterDataUpdate(a);
  model.RegisterDataUpdate(broken);
  model.RegisterDataUpdate(b);
  model.RegisterDataUpdate(nullptr);
  model.DataUpdate(1001);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.UpdateData 1001", "V1.UpdateData 1001"}));
  EXPECT_TRUE(log.HasError("broken view"));

  model.UnRegisterDataUpdate(a);
  model.DataUpdate(2);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V1.UpdateData 2"}));
}

TEST_F(ViewsTest, ModelSkipsAViewTheManagerUnloaded) {
  SampleModel model;
  auto view = UIMgr::GetView<PlainView<0>>();
  view->Open();
  model.RegisterDataUpdate(view);
  // Gives up the test's own pointer, so that it does not keep the unloaded view alive.
  view.reset();
  UIMgr::DelView<PlainView<0>>();
  engine.RunFrame();
  // Discards the hooks logged by opening and unloading, so the last check sees only what
  // DataUpdate causes.
  TakeLog();
  model.DataUpdate(3);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ViewsTest, RealSecondWaitsIgnoreTheTimeScaleAndGameSecondWaitsDoNot) {
  int real = 0, game = 0, now = 0, later = 0;
  BaseView::WaitForRealSeconds(1, [&] { ++real; });
  BaseView::WaitForSeconds(1, [&] { ++game; });
  BaseView::WaitForRealSeconds(0, [&] { ++now; });
  BaseView::WaitForRealSeconds(-1, [&] { ++later; });
  EXPECT_EQ(now, 1) << "zero seconds runs at once";
  EXPECT_EQ(later, 0);
  engine::Time::SetTimeScale(0);
  engine.RunFrame();
  EXPECT_EQ(later, 1) << "a negative wait runs one frame later";
  // At scale 0 game time gains nothing, so these 1.1 s complete the real wait while the game wait
  // has not moved.
  engine.RunSeconds(1.1);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
}

TEST_F(ViewsTest, WaitForFrameRunsAtTheEndOfTheFrame) {
  int calls = 0;
  BaseView::WaitForFrame([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.RunFrame();
  EXPECT_EQ(calls, 1);
}

// Counts before it waits, so the start itself counts 1 and each later frame adds one.
engine::Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await engine::NextFrame();
  }
}

TEST_F(ViewsTest, ARoutineStartedInPlaceIsStoppedByTheRoutineItself) {
  int kept = 0, stopped = 0;
  engine::Routine keep = CountFrames(kept);
  engine::Routine stop = CountFrames(stopped);
  const engine::RoutineHandle keepHandle = BaseView::StartRoutine(keep);
  BaseView::StartRoutine(stop);
  EXPECT_EQ(keep.started(), keepHandle);
  engine.RunFrame();
  BaseView::StopRoutine(stop);
  BaseView::StopRoutine(engine::Routine());  // one never started stops nothing
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(stopped, 2) << "the first run and the frame before the stop";
  // One at the start plus three frames; stopping the other routine and an empty one left this one
  // running.
  EXPECT_EQ(kept, 4);
}

}  // namespace
}  // namespace views_testing
