#pragma once
// Keeps the running routines of a world and resumes each when its wait is over.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine at once to its first wait. `isInvoke` keeps it out of StopAll(host, false).
  RoutineHandle Start(Behaviour* host, Routine routine, bool isInvoke = false);
  void Stop(const RoutineHandle& handle);
  /// Stops the routines of one host; invokes only with includeInvokes.
  void StopAll(const Behaviour* host, bool includeInvokes);
  /// Resumes every routine whose frame, time or condition wait is over.
  void RunFrame();
  /// Resumes the routines that wait for the end of the frame.
  void RunEndOfFrame();
  size_t Count() const;

 private:
  struct Entry {
    Ref<Behaviour> host;
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    int waitFrame = 0;
    double resumeAt = 0;
    bool isInvoke = false;
  };
  enum class Pass { Frame, EndOfFrame };
  /// Resumes the routine and takes in its next wait; false once it has finished.
  void Resume(Entry& entry);
  void TakeWait(Entry& entry);
  bool IsReady(const Entry& entry, Pass pass) const;
  void RunPass(Pass pass);
  void Reap();

  std::vector<std::unique_ptr<Entry>> entries_;
  int passDepth_ = 0;
};

}  // namespace engine
