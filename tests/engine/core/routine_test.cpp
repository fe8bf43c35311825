/*
 * Tests coroutines started on a component: when each kind of wait resumes, what ends a routine
 * early and what its handle then reports. A test sets work going on the host and then moves the
 * engine on by frames or seconds, since a waiting routine continues only while frames run.
 * Routines append to the fixture's log, so comparing the whole list checks order and count
 * together.
 */
#include <memory>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

struct Host : Behaviour {};

/// Counts how many routine frames were torn down, to see that stopped routines free their locals.
struct Guard {
  int* released;
  ~Guard() { ++*released; }
};

class RoutineTest : public CoreTest {
 protected:
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  // The log is a parameter because a coroutine keeps its parameters in its frame, while captures
  // would stay in the lambda object.
  auto routine = [](std::vector<std::string>& out) -> Routine {
    out.push_back("begin");
    co_await NextFrame();
    out.push_back("frame " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    out.push_back("frame " + std::to_string(Time::frameCount()));
  };
  RoutineHandle h = host->StartCoroutine(routine(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  // Frames 1 and 2 each pass one wait; the third shows that a finished routine adds nothing.
  engine.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
  EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  auto wait = [](std::vector<std::string>& out, bool real) -> Routine {
    if (real) {
      co_await WaitForSecondsRealtime(1);
    } else {
      co_await WaitForSeconds(1);
    }
    out.push_back(real ? "real" : "game");
  };
  Time::SetTimeScale(0);
  host->StartCoroutine(wait(log, false));
  host->StartCoroutine(wait(log, true));
  // Game time stands still at scale 0, so only the real-time wait of 1 second is over after 1.1.
  engine.RunSeconds(1.1);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(2);
  // 0.55 real seconds at scale 2 make 1.1 game seconds, just past the wait of 1.
  engine.RunSeconds(0.55);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, StopsWithItsHostAndFreesItsFrame) {
  int released = 0;
  auto forever = [](int* counter) -> Routine {
    // The loop never leaves this scope, so the destructor runs only when the coroutine frame
    // itself is destroyed.
    Guard guard{counter};
    for (;;) co_await NextFrame();
  };
  RoutineHandle onDestroyed = host->StartCoroutine(forever(&released));
  GameObject* other = GameObject::Create("other");
  RoutineHandle onDeactivated = other->AddComponent<Host>()->StartCoroutine(forever(&released));
  engine.RunFrames(2);
  EXPECT_EQ(released, 0);

  GameObject::Destroy(host->gameObject());
  other->SetActive(false);
  engine.RunFrame();
  EXPECT_TRUE(onDestroyed.IsDone());
  EXPECT_TRUE(onDeactivated.IsDone());
  EXPECT_EQ(released, 2);
  EXPECT_EQ(engine.world().routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsForConditionsAndOtherRoutines) {
  bool ready = false;
  auto child = [](std::vector<std::string>& out) -> Routine {
    co_await WaitForSeconds(0.5f);
    out.push_back("child");
  };
  // This lambda captures by reference, so it, ready and child must all stay in scope until the
  // routine has ended.
  auto parent = [&](std::vector<std::string>& out) -> Routine {
    co_await WaitUntil([&] { return ready; });
    out.push_back("ready");
    co_await child(out);
    out.push_back("after child");
    RoutineHandle second = host->StartCoroutine(child(out));
    co_await WaitFor(second);
    out.push_back("after second");
  };
  host->StartCoroutine(parent(log));
  engine.RunFrames(3);
  EXPECT_TRUE(log.empty());
  ready = true;
  engine.RunSeconds(2);
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "child", "after child", "child", "after second"}));
}

TEST_F(RoutineTest, EndOfFrameRunsInTheSameFrame) {
  auto routine = [](std::vector<std::string>& out) -> Routine {
    co_await WaitForEndOfFrame();
    out.push_back("end of " + std::to_string(Time::frameCount()));
  };
  // Brings the count to 1, so that a wait ending within the next frame logs 2.
  engine.RunFrame();
  host->StartCoroutine(routine(log));
  engine.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"end of 2"}));
}

TEST_F(RoutineTest, StopAllLeavesInvokesAndCancelInvokeStopsThem) {
  int ticks = 0;
  host->InvokeRepeating([&] { ++ticks; }, 0.1f, 0.1f, "tick");
  host->StopAllCoroutines();
  // Ticks fall at 0.1, 0.2, 0.3, 0.4 and 0.5; 0.55 stays half an interval away from the sixth.
  engine.RunSeconds(0.55);
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(host->IsInvoking());
  host->CancelInvoke("tick");
  engine.RunSeconds(0.5);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, ThrowingRoutineStopsAndLoopGoesOn) {
  auto thrower = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  Log::SetPrintToStderr(false);
  RoutineHandle h = host->StartCoroutine(thrower());
  // The first frame resumes the routine into its throw, and the second shows that frames still run
  // afterwards.
  engine.RunFrames(2);
  Log::SetPrintToStderr(true);
  EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, InactiveHostCannotStartRoutines) {
  auto routine = []() -> Routine { co_return; };
  host->gameObject()->SetActive(false);
  Log::SetPrintToStderr(false);
  RoutineHandle h = host->StartCoroutine(routine());
  Log::SetPrintToStderr(true);
  EXPECT_FALSE(h.IsValid());
}

}  // namespace
}  // namespace engine::testing
