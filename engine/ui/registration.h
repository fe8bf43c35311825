#pragma once

namespace engine {

/// Registers the UI toolkit's component types (RectTransform as a transform type), the font
/// loader, and UI graphics as colour targets for animation clips.
void RegisterUiComponents();

}  // namespace engine
