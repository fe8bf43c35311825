#pragma once
// The developer's way into a network's mediation debugger: a routine that, once started, looks at the
// end of every frame whether the back key went down and then opens the debugger. Nothing in the
// game starts it.
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad {

/// Runs until the owner behind `alive` is gone; `platform` answers the platform to open, or none.
engine::Routine OpenDebuggerOnBackKey(std::weak_ptr<char> alive, std::function<IAdPlatform*()> platform);

}  // namespace KilnSDK::Ad
