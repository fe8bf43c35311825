/*
 * Drives the game one frame at a time, publishing time through the global Time state and then
 * handing control to the world, its routines and the hooks. Input and SceneManager state is global
 * too, so constructing an engine resets it for everyone. The engine constructed last is the
 * current one.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/component_registry.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  if (!clock_) {
    auto virtualClock = std::make_unique<VirtualClock>();
    virtual_ = virtualClock.get();
    clock_ = std::move(virtualClock);
  }
  g_engine = this;
  Time::state() = Time::State{};
  Input::Reset();
  SceneManager::Reset();
  RegisterCoreComponents();
  startTime_ = lastTime_ = clock_->Now();
  world_ = std::make_unique<World>();
}

Engine::~Engine() {
  // The world goes first, while g_engine is still set, so code run by its teardown can still call
  // Current.
  world_.reset();
  SceneManager::Reset();
  // A newer engine may have taken over the pointer, which must then stay.
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AdvanceTime() {
  if (virtual_) virtual_->Advance(frameStep_);
  const double now = clock_->Now();
  const double raw = std::max(0.0, now - lastTime_);
  lastTime_ = now;
  Time::State& t = Time::state();
  t.unscaledDeltaTime = raw;
  // The cap applies before scaling: with a cap of 0.1 and a scale of 0.5, a 0.4 s frame adds 0.05
  // s of game time but 0.4 s of unscaled time.
  t.deltaTime = std::min(raw, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += raw;
  t.realtime = now - startTime_;
  ++t.frameCount;
}

void Engine::RunFrame() {
  AdvanceTime();
  Input::BeginFrame();
  RunHooks(FramePhase::Input);
  world_->RunPendingStarts();

  Time::State& t = Time::state();
  // Saved because the fixed steps overwrite both values, which Update must see restored.
  const double frameDelta = t.deltaTime;
  const double frameTime = t.time;
  // Fixed steps catch game time up in 0.02 s steps; during them deltaTime reads the step.
  while (t.fixedTime + t.fixedDeltaTime <= frameTime + 1e-9) {
    // With fixedTime at 0.04 and frame time at 0.09, steps run at 0.06 and 0.08; the last 0.01 s
    // carries over to a later frame.
    t.fixedTime += t.fixedDeltaTime;
    t.deltaTime = t.fixedDeltaTime;
    t.time = t.fixedTime;
    world_->RunFixedUpdate();
    world_->RunPendingStarts();
  }
  t.deltaTime = frameDelta;
  t.time = frameTime;

  world_->RunUpdate();
  world_->routines().RunFrame();
  RunHooks(FramePhase::AfterUpdate);
  world_->RunLateUpdate();
  RunHooks(FramePhase::AfterLateUpdate);
  RunHooks(FramePhase::Render);
  world_->routines().RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  // Destruction and the scene switch wait until the last hooks have run, so no callback of this
  // frame loses its world midway.
  world_->FlushDestroyed();
  SceneManager::ApplyPending();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
  if (!virtual_ || frameStep_ <= 0) return;
  // The small margin keeps rounding from adding a frame: one second at a step of 1/60 runs 60
  // frames.
  const double end = virtual_->Now() + seconds - 1e-9;
  while (virtual_->Now() < end) RunFrame();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  std::vector<std::function<void()>> run;
  for (const Hook& h : hooks_) {
    // A hook removed during its phase still runs this once, and one added waits for the phase's
    // next run.
    if (h.phase == phase) run.push_back(h.run);
  }
  for (auto& hook : run) hook();
}

void Engine::Pause(bool paused) { world_->BroadcastApplicationPause(paused); }
void Engine::NotifyQuit() { world_->BroadcastApplicationQuit(); }

}  // namespace engine
