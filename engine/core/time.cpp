/*
 * Holds the one frame-time state, built on the first call.
 */
#include "engine/core/time.h"

namespace engine {

Time::State& Time::state() {
  static State state;
  return state;
}

}  // namespace engine
