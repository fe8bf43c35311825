/*
 * Checks the order in which the engine calls behaviours, and the clock behind it. A table of cases
 * each drives a fresh engine through a scenario, and the recorded calls must match the expected
 * list exactly, so a missing or extra callback fails too. Separate tests then cover fixed steps,
 * scaled and capped frame time, and behaviours added in the middle of a frame.
 */
#include <functional>

#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

using CallList = std::vector<std::string>;

struct LifecycleCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(Engine&)> run;
  CallList expected;
};

Recorder* AddRecorder(GameObject* go) { return go->AddComponent<Recorder>(); }

class LifecycleOrder : public CoreTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsCallbacksInEngineOrder) {
  GetParam().run(engine);
  EXPECT_EQ(TakeCalls(), GetParam().expected);
}

// The virtual clock steps 1/60 s; the first fixed step falls in the second frame.
INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"AddedToActiveObject",
                      [](Engine& e) {
                        AddRecorder(GameObject::Create("a"));
                        // Two frames make about 33 ms, room for one fixed step of 20 ms; the first
                        // frame's 17 ms is too short. The step runs before that frame's Update.
                        e.RunFrames(2);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update",
                       "a.LateUpdate"}},
        LifecycleCase{"InactiveObjectWaitsForActivation",
                      [](Engine& e) {
                        GameObject* go = GameObject::Create("a");
                        go->SetActive(false);
                        AddRecorder(go);
                        e.RunFrame();
                        // The marker shows that the frame before it called nothing on the inactive
                        // object.
                        Calls().push_back("activate");
                        go->SetActive(true);
                        e.RunFrame();
                      },
                      {"activate", "a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DisabledBehaviourAwakesButDoesNotStart",
                      [](Engine& e) {
                        GameObject* go = GameObject::Create("a");
                        go->SetActive(false);
                        Recorder* r = AddRecorder(go);
                        r->SetEnabled(false);
                        go->SetActive(true);
                        e.RunFrame();
                        // Activation alone gives Awake, and OnEnable comes only with this call.
                        // Start would need another frame, so it is not in the list.
                        r->SetEnabled(true);
                      },
                      {"a.Awake", "a.OnEnable"}},
        LifecycleCase{"DestroyDisablesThenDestroysAtFrameEnd",
                      [](Engine& e) {
                        GameObject* go = GameObject::Create("a");
                        AddRecorder(go);
                        e.RunFrame();
                        Calls().clear();
                        // Asked between frames, the object still gets a full frame of callbacks
                        // before OnDisable and OnDestroy. Start is missing because it ran in the
                        // frame cleared above.
                        GameObject::Destroy(go);
                        Calls().push_back("asked");
                        e.RunFrame();
                      },
                      {"asked", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](Engine& e) {
                        GameObject* parent = GameObject::Create("p");
                        GameObject* child = GameObject::Create("c", parent->transform());
                        AddRecorder(parent);
                        AddRecorder(child);
                        e.RunFrame();
                        Calls().clear();
                        // Both directions go from parent to child and take effect at once, with no
                        // frame in between. Awake and Start do not run a second time.
                        parent->SetActive(false);
                        parent->SetActive(true);
                      },
                      {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"PauseAndQuitReachEnabledBehaviours",
                      [](Engine& e) {
                        AddRecorder(GameObject::Create("a"));
                        Calls().clear();
                        // No frame has run yet, so a behaviour need not have started to hear of
                        // these events.
                        e.Pause(true);
                        e.Pause(false);
                        e.NotifyQuit();
                      },
                      {"a.Pause", "a.Resume", "a.Quit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, FixedUpdateRunsFiftyTimesASecond) {
  struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* counter = GameObject::Create("c")->AddComponent<Counter>();
  engine.RunSeconds(1.0);
  // Sixty frames of 1/60 s hold fifty steps of 20 ms, so the time left over in each frame must
  // carry into the next.
  EXPECT_EQ(counter->fixed, 50);
  Time::SetTimeScale(0);
  engine.RunSeconds(1.0);
  EXPECT_EQ(counter->fixed, 50) << "time scale 0 stops fixed steps";
}

TEST_F(CoreTest, DeltaTimeIsScaledAndCapped) {
  engine.SetVirtualFrameStep(1.0);
  Time::SetTimeScale(0.5f);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  // The cap applies to the frame time before the scale. The other way round, the result would be
  // the smaller of 0.5 and the maximum.
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime() * 0.5f);
  // Real time counts the full second, untouched by cap and scale.
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(CoreTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      // Set before creating the object, so that later frames do not add more.
      spawned = true;
      AddRecorder(GameObject::Create("late"));
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.RunFrame();
  // Awake and OnEnable run inside AddComponent, while Start and the updates wait, even though this
  // frame's Update is still in progress.
  EXPECT_EQ(TakeCalls(), (CallList{"late.Awake", "late.OnEnable"}));
  engine.RunFrame();
  // Start comes before the fixed step, so FixedUpdate can rely on what Start set up.
  EXPECT_EQ(TakeCalls(), (CallList{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

}  // namespace
}  // namespace engine::testing
