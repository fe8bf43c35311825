#pragma once
// Runs the game: in a window on the real clock, or headless on the virtual clock.
#include "app/src/options.h"

namespace brimful {

/// Returns the process exit code; errors are printed as one line naming the problem.
int RunApp(const AppOptions& options);

}  // namespace brimful
