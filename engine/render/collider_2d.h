#pragma once
// Shapes that point and ray casts hit (Physics2D). They follow their transform's position,
// rotation and scale; only enabled colliders on active objects take part.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/component.h"

namespace engine {

/// A shape that point and ray casts test against (physics_2d.h).
class Collider2D : public Behaviour {
 public:
  /// The shape's centre in the object's own space.
  glm::vec2 offset{0};

  virtual bool OverlapPoint(glm::vec2 world) const = 0;
  /// Where a ray from `origin` along `direction` (not necessarily unit length) first meets the
  /// shape, as a multiple of `direction`; 0 when the origin lies inside.
  virtual std::optional<float> IntersectRay(glm::vec2 origin, glm::vec2 direction) const = 0;
  glm::vec2 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Every collider taking part, in the order they were enabled.
  static const std::vector<Collider2D*>& All();
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1, 1};
  bool OverlapPoint(glm::vec2 world) const override;
  std::optional<float> IntersectRay(glm::vec2 origin, glm::vec2 direction) const override;
};

/// A circle; under uneven scale its radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  float worldRadius() const;
  bool OverlapPoint(glm::vec2 world) const override;
  std::optional<float> IntersectRay(glm::vec2 origin, glm::vec2 direction) const override;
};

}  // namespace engine
