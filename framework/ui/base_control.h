#pragma once
// The base of singleton controllers: the one instance of T is made on first access and then set up
// through T's Init. Making and setting up are two steps, so Init reaches T's own override (a base
// constructor could not) and an Init that asks for Instance gets the same object. Its routines run
// on the view manager's object. Main thread only.
#include <functional>
#include <memory>
#include <utility>

#include "framework/ui/view_routines.h"

template <class T>
class BaseControl {
 public:
  virtual ~BaseControl() = default;
  BaseControl(const BaseControl&) = delete;
  BaseControl& operator=(const BaseControl&) = delete;

  static T& Instance() {
    if (!instance_) {
      instance_.reset(new T());
      static_cast<BaseControl&>(*instance_).Init();
    }
    return *instance_;
  }
  /// Drops the instance; the next Instance() makes and sets up a fresh one. For state that belongs to
  /// one run of the app (bound to that run's phone) when several runs share a process.
  static void Forget() { instance_.reset(); }

  static engine::RoutineHandle StartRoutine(engine::Routine&& routine) { return ViewRoutines::Start(std::move(routine)); }
  static engine::RoutineHandle StartRoutine(engine::Routine& routine) { return ViewRoutines::Start(routine); }
  static void StopRoutine(const engine::RoutineHandle& handle) { ViewRoutines::Stop(handle); }
  static void StopRoutine(const engine::Routine& routine) { ViewRoutines::Stop(routine); }
  static void WaitForFrame(std::function<void()> callback) { ViewRoutines::WaitForFrame(std::move(callback)); }
  static void WaitForSeconds(float seconds, std::function<void()> action) {
    ViewRoutines::WaitForSeconds(seconds, std::move(action));
  }

 protected:
  BaseControl() = default;
  virtual void Init() = 0;

 private:
  static inline std::unique_ptr<T> instance_;
};
