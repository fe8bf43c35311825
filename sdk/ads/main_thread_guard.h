#pragma once
// What an advert manager puts into adapter slots: work handed to the main thread through MainLooper,
// run only while the manager that made it lives (posted work may outlast it).
#include <functional>
#include <memory>
#include <utility>

#include "framework/core/main_looper.h"

namespace KilnSDK::Ad {

/// Work posted to the main thread that runs only while its owner lives (see the file's head).
class MainThreadGuard {
 public:
  /// A callback that posts `work` with its arguments to the main thread.
  template <class... Args>
  std::function<void(Args...)> PostedToMain(std::function<void(Args...)> work) const {
    return [alive = Alive(), work = std::move(work)](Args... args) {
      MainLooper::Post([alive, work, ... captured = std::move(args)] {
        if (alive.lock()) work(captured...);
      });
    };
  }
  /// Work that runs now, on the main thread, only while the owner lives.
  std::function<void()> WhileAlive(std::function<void()> work) const {
    return [alive = Alive(), work = std::move(work)] {
      if (alive.lock()) work();
    };
  }
  /// The life token; expired once the guard is gone.
  std::weak_ptr<char> Alive() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace KilnSDK::Ad
