#pragma once
// Where a world object shows on screen, for scripted taps: the centre of its collider, else of
// its sprite, through the main camera.
#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class GameObject;

/// Screen pixels (y up); nullopt when the object is inactive, has neither shape, there is no
/// main camera, or the point lies off the screen.
std::optional<glm::vec2> ScreenPointOf(const GameObject& object);

}  // namespace engine
