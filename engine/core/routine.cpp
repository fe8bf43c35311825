/*
 * Ends routines that throw and gives each coroutine frame a single owning Routine, which destroys
 * it.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/base/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws stops; the frame loop goes on.
  try {
    // Rethrows the exception in flight so the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
  pending = std::monostate{};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying other keeps its destructor from destroying the frame again.
    handle_ = std::exchange(other.handle_, {});
    started_ = std::exchange(other.started_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
