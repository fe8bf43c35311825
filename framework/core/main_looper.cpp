/*
 * Brings actions from other threads onto the main thread. Posts from elsewhere go under a lock
 * into a static list, which Update empties once a frame; being static, it accepts posts before the
 * looper object exists.
 */
#include "framework/core/main_looper.h"

#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace {
engine::Ref<MainLooper>& CurrentLooper() {
  static engine::Ref<MainLooper> looper;
  return looper;
}
}  // namespace

MainLooper::Pending& MainLooper::pending() {
  static Pending queue;
  return queue;
}

std::atomic<std::thread::id>& MainLooper::mainThreadId() {
  static std::atomic<std::thread::id> id;
  return id;
}

MainLooper* MainLooper::Instance() {
  if (MainLooper* looper = CurrentLooper().Get()) return looper;
  engine::GameObject* object = engine::GameObject::Create(TAG);
  engine::GameObject::DontDestroyOnLoad(object);
  MainLooper* looper = object->AddComponent<MainLooper>();
  CurrentLooper() = looper;
  return looper;
}

// Until this has run, no thread counts as the main one and posts are queued.
void MainLooper::Awake() { mainThreadId() = std::this_thread::get_id(); }

bool MainLooper::IsMainThread() { return std::this_thread::get_id() == mainThreadId(); }

void MainLooper::Post(std::function<void()> method) {
  if (!method) return;
  Enqueue(std::move(method));
}

void MainLooper::Enqueue(std::function<void()> action) {
  if (!action) return;
  // Running at once means the action can overtake queued ones, and an exception it throws reaches
  // the poster.
  if (IsMainThread()) {
    action();
    return;
  }
  std::lock_guard<std::mutex> hold(pending().lock);
  pending().m_action.push_back(std::move(action));
}

void MainLooper::Update() { RunBatch(); }

void MainLooper::RunBatch() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> hold(pending().lock);
    if (pending().m_action.empty()) return;
    // The lock is held only for the swap, so other threads can post while the batch runs; their
    // actions wait for the next update.
    batch.swap(pending().m_action);
  }
  // Each action runs once; one that fails is logged and does not stop the rest of its batch.
  for (std::function<void()>& action : batch) {
    try {
      action();
    } catch (const std::exception& failure) {
      engine::Log::Error(std::string(TAG) + ": a posted action failed: " + failure.what());
    } catch (...) {
      engine::Log::Error(std::string(TAG) + ": a posted action failed");
    }
  }
}
