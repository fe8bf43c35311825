// The glue pieces: tagged log lines, pretty JSON, the interrupt wait, the animation event
// forwarder and the object kept across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "framework/core/interrupt_operation.h"
#include "framework/core/json_utils.h"
#include "framework/core/log.h"
#include "framework/widgets/animation_event_listener.h"
#include "framework/widgets/dont_destroy_behaviour.h"
#include "tests/framework/widgets/widgets_fixture.h"

namespace widgets_testing {
namespace {

// Exercises small helpers one at a time, with log lines captured by the fixture and objects built
// from JSON text. The routine, clip and scene tests advance the engine by frames or seconds,
// because their effects appear only as it runs.
class SmallToolsTest : public WidgetsTest {};

// Whole lists are compared, so a line that reached both lists or came out of order would fail too.
TEST_F(SmallToolsTest, TaggedLinesGoToTheirLevels) {
  Log::d("Shop", "opened");
  Log::w("Shop", "slow");
  Log::e("Shop", "broken");
  EXPECT_EQ(log.others, (std::vector<std::string>{"[Shop] opened", "[Shop] slow"}));
  EXPECT_EQ(log.errors, (std::vector<std::string>{"[Shop] broken"}));
}

// The key b is put before a on purpose: sorted output would fail. Text that does not parse gives
// an empty string and a logged error.
TEST_F(SmallToolsTest, PrettyJsonFromTreeAndText) {
  const engine::Json tree = {{"b", 1}, {"a", {1, 2}}};
  EXPECT_EQ(JsonUtils::ToPrettyJson(tree), "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ]\n}");
  EXPECT_EQ(JsonUtils::ToPrettyJson(R"({"b":1,"a":[1,2]})"), JsonUtils::ToPrettyJson(tree)) << "key order is kept";
  EXPECT_EQ(JsonUtils::ToPrettyJson("{broken"), "");
  EXPECT_FALSE(log.errors.empty());
}

// Both references must outlive the routine; here they are locals of the test that runs it to its
// end.
engine::Routine WaitOn(const InterruptOperation& op, int& resumedAt) {
  co_await op.Wait();
  resumedAt = engine::Time::frameCount();
}

TEST_F(SmallToolsTest, InterruptedRoutineResumesAfterFinish) {
  // The listener only serves as a component that can start a coroutine.
  engine::GameObject* host = Build(R"({"name": "Host", "components": [{"type": "AnimationEventListener"}]})");
  auto* behaviour = host->GetComponent<AnimationEventListener>();
  InterruptOperation op;
  EXPECT_TRUE(op.keepWaiting());
  int resumedAt = -1;
  behaviour->StartCoroutine(WaitOn(op, resumedAt));
  engine.RunFrames(5);
  EXPECT_EQ(resumedAt, -1);
  op.Finish();
  EXPECT_FALSE(op.keepWaiting());
  const int finishedBefore = engine::Time::frameCount();
  engine.RunFrame();
  // Finish() does not resume the routine by itself; the next frame does.
  EXPECT_EQ(resumedAt, finishedBefore + 1);
  // Waiting() arms the same operation again after it has finished.
  op.Waiting();
  EXPECT_TRUE(op.keepWaiting());
}

TEST_F(SmallToolsTest, ClipEventsReachTheHandler) {
  engine::GameObject* host = Build(R"({"name": "Host", "components": [{"type": "AnimationEventListener"},
      {"type": "Animation", "clips": [{"name": "Open", "events": [{"time": 0.2, "function": "OnEvent", "data": "hit"},
                                                                  {"time": 0.3, "function": "Other", "data": "no"}]}]}]})");
  auto* listener = host->GetComponent<AnimationEventListener>();
  listener->OnEvent("ignored without a handler");
  std::vector<std::string> events;
  // SetEvent returns the listener, so calls can be chained.
  EXPECT_EQ(listener->SetEvent([&](const std::string& e) { events.push_back(e); }), listener);
  host->GetComponent<engine::Animation>()->Play("Open");
  // Long enough to pass both events, at 0.2 and 0.3 s.
  engine.RunSeconds(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"hit"})) << "only events calling OnEvent";
}

TEST_F(SmallToolsTest, MarkedObjectSurvivesASceneLoad) {
  engine::GameObject* kept = Build(R"({"name": "Kept", "components": [{"type": "DontDestroyBehaviour"}]})");
  engine::GameObject* plain = Build(R"({"name": "Plain"})");
  // The raw pointers cannot tell whether their objects still exist, while these references turn
  // false once the object is destroyed.
  engine::Ref<engine::GameObject> keptRef(kept), plainRef(plain);
  engine::SceneManager::LoadScene("ViewsTest");
  engine.RunFrames(2);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(plainRef);
}

}  // namespace
}  // namespace widgets_testing
