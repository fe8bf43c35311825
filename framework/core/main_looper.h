#pragma once
// The main-thread queue. All of the system's logic runs on the engine's main thread; callbacks that
// arrive on other threads are posted here and run on the main thread at the next frame's update, in
// posting order. The pending list is the system's only lock.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/component.h"

class MainLooper : public engine::Behaviour {
 public:
  static constexpr const char* TAG = "MainLooper";

  /// The queue, on its own kept scene object "MainLooper", made on first use. The launch makes it
  /// first thing on the main thread, which records that thread's id.
  static MainLooper* Instance();
  /// Nothing to set up; the launch calls it after making the queue.
  void Init() {}

  /// Whether the caller runs on the thread that made the queue.
  static bool IsMainThread();

  /// On the main thread runs the action at once; elsewhere queues it for the next frame. An empty
  /// action is ignored. Safe from any thread.
  void post(std::function<void()> action) { Enqueue(std::move(action)); }
  /// Posts a call of `method` (nothing when it is empty). Safe from any thread; it does not need the
  /// queue's object to exist yet, so a post from a worker never touches the scene.
  static void Post(std::function<void()> method);

  /// A callback that, whenever it is called, posts a call of `method` with the arguments it was given.
  template <class... Args>
  static std::function<void(Args...)> Parse(std::function<void(Args...)> method) {
    return [method = std::move(method)](Args... args) {
      Post([method, ... captured = std::move(args)]() {
        if (method) method(captured...);
      });
    };
  }

  void Awake() override;
  void Update() override;

 private:
  static void Enqueue(std::function<void()> action);
  static void RunBatch();

  struct Pending {
    std::mutex lock;
    std::vector<std::function<void()>> m_action;
  };
  static Pending& pending();
  static std::atomic<std::thread::id>& mainThreadId();
};

/// Posts a call of `action` with the given arguments, copied now, to the main thread. An empty
/// std::function posts a call that does nothing.
template <class Action, class... Args>
void PostMainLooper(Action action, Args... args) {
  MainLooper::Post([action = std::move(action), ... captured = std::move(args)]() mutable {
    if constexpr (requires { static_cast<bool>(action); }) {
      if (!static_cast<bool>(action)) return;
    }
    action(captured...);
  });
}
