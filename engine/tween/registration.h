#pragma once

namespace engine {

/// Registers the tween module's component type (Animation) and the sprite renderer as a colour clips may drive.
void RegisterTweenComponents();

}  // namespace engine
