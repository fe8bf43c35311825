#pragma once
// When the loading screen may activate the play scene: once the time is synchronised and the bar is
// full, exactly once. Each of the three events that can complete it (the bar fills, the time
// arrives, the A/B request ends) asks again; the A/B answer itself is not waited for.
struct StartGates {
  /// The bar is full.
  bool bProgress = false;
  /// The network time is in.
  bool bGetTime = false;
  /// The activation has started.
  bool isLoadEnd = false;

  /// True once: the first time both gates stand; it marks the activation started.
  bool TryStart() {
    if (!bGetTime || !bProgress || isLoadEnd) return false;
    isLoadEnd = true;
    return true;
  }
};
