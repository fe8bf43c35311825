#pragma once
// Where a UI object shows on screen, for scripted taps: the centre of its rect transform.
#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class GameObject;

/// Screen pixels (y up); nullopt when the object is inactive, has no rect transform, lies under
/// no canvas, or its centre is off the screen.
std::optional<glm::vec2> UiScreenPointOf(const GameObject& object);

}  // namespace engine
