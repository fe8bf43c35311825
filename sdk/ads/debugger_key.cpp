/*
 * Checks for the Escape key once per frame and opens the debugger of the platform that the
 * callback names at that moment.
 */
#include "sdk/ads/debugger_key.h"

#include <utility>

#include "engine/core/input.h"

namespace KilnSDK::Ad {

engine::Routine OpenDebuggerOnBackKey(std::weak_ptr<char> alive, std::function<IAdPlatform*()> platform) {
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    // Tested after each wait, because the owner may have gone meanwhile.
    if (!alive.lock()) co_return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) continue;
    if (IAdPlatform* target = platform()) target->ShowDebugger();
  }
}

}  // namespace KilnSDK::Ad
