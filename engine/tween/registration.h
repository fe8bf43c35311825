#pragma once

namespace engine {

/// Registers the tween module's component types (Animation) and the coloured types clips may drive.
void RegisterTweenComponents();

}  // namespace engine
