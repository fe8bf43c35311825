#pragma once
// Point and ray casts against the 2D colliders. When several colliders are hit, the one whose
// object draws on top wins: the highest sortingOrder among the renderers on the collider's
// object and below it (objects without renderers count lowest); on a tie, the collider enabled
// last. A tap therefore picks what the player sees in front.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/collider_2d.h"

namespace engine {

/// The collider a ray met, the point, and its distance from the origin; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  /// The topmost collider containing the point, or nullptr.
  static Collider2D* OverlapPoint(glm::vec2 point);
  /// Every collider containing the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point);
  /// The first collider along the ray within `distance`; a zero direction casts at the point
  /// alone (the topmost collider there). Colliders holding the origin are hit at distance 0.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 1e30f);
};

}  // namespace engine
