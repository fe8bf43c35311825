/*
 * Keeps the list of started tweens and steps it from a hook in the engine's frame. The manager is
 * created on first use and owned by that hook, with a weak pointer for finding it. Step, Kill and
 * the count pass over parts of sequences, which their sequence drives.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {
namespace {
// The manager lives inside its frame hook, so it goes away with the engine that runs it.
std::weak_ptr<TweenManager>& CurrentManager() {
  // Weak, so this static does not keep the manager alive once the hook is gone.
  static std::weak_ptr<TweenManager> current;
  return current;
}
}  // namespace

TweenManager::~TweenManager() {
  // Stopping a tween releases its captures, so the list is moved out before that begins.
  std::vector<std::shared_ptr<TweenCore>> left = std::move(tweens_);
  for (auto& tween : left) tween->Finish(false);
}

TweenManager* TweenManager::Current() {
  if (!CurrentManager().expired()) return CurrentManager().lock().get();
  if (!Engine::Exists()) return nullptr;
  Install(Engine::Current());
  return CurrentManager().lock().get();
}

void TweenManager::Install(Engine& engine) {
  if (!CurrentManager().expired()) return;
  auto manager = std::make_shared<TweenManager>();
  CurrentManager() = manager;
  // The lambda's copy is the lasting owner; without it the manager would die when Install returns.
  engine.AddHook(FramePhase::AfterUpdate, [manager] { manager->Step(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = Time::frameCount();
  tweens_.push_back(std::move(tween));
}

int TweenManager::Kill(const Object* target, bool complete) {
  int count = 0;
  // Completions may start new tweens, which land at the end of the list; copies keep each one alive.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];
    if (tween->nested || tween->finished() || !tween->HasTarget(target)) continue;
    tween->Finish(complete);
    ++count;
  }
  return count;
}

void TweenManager::Step() {
  const Time::State& time = Time::state();
  // Indexing with a fresh size check tolerates tweens added during the loop, where growth would
  // invalidate iterators.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];
    // Skipping the creation frame leaves time to chain options or join a sequence, and makes
    // tweens started by a callback in this loop wait.
    if (tween->nested || tween->finished() || tween->createdFrame == time.frameCount) continue;
    // Must come before Advance, because getters and setters may hold raw pointers to the target.
    if (!tween->TargetsAlive()) {
      tween->Finish(false);
      continue;
    }
    const double delta = tween->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // A frame of 0.02 seconds at time scale 0.5 moves the tween by 0.01.
    tween->Advance(delta * tween->timeScale);
  }
  // Parts were listed by StartTween before joining; their sequence's entries still hold them after
  // this. Erasing waits until the loop is over so that no index shifts.
  std::erase_if(tweens_, [](const auto& tween) { return tween->nested || tween->finished(); });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& tween) { return !tween->nested && !tween->finished(); }));
}

}  // namespace detail

void InstallTweens(Engine& engine) { detail::TweenManager::Install(engine); }

int KillTweens(const Object* target, bool complete) {
  detail::TweenManager* manager = detail::TweenManager::Current();
  return manager && target ? manager->Kill(target, complete) : 0;
}

int ActiveTweenCount() {
  detail::TweenManager* manager = detail::TweenManager::Current();
  return manager ? static_cast<int>(manager->ActiveCount()) : 0;
}

}  // namespace engine
