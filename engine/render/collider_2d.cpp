/*
 * Keeps the list of enabled colliders and answers point and ray tests for boxes and circles. Boxes
 * bring the query into the object's own space, so rotation and uneven scale need no extra work;
 * circles stay in world space with one scaled radius. Both ray tests measure in multiples of the
 * direction passed in and set no maximum distance.
 */
#include "engine/render/collider_2d.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/transform.h"

namespace engine {
namespace {

std::vector<Collider2D*>& Enabled() {
  static std::vector<Collider2D*> colliders;
  return colliders;
}

// Gives the point the object's own z, so it lies in the object's plane before the inverse matrix
// is applied.
glm::vec2 ToLocal(const Transform& t, glm::vec2 world) {
  return glm::vec2(t.worldToLocalMatrix() * glm::vec4(world, t.position().z, 1));
}

}  // namespace

void Collider2D::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Collider2D::OnDisable() { std::erase(Enabled(), this); }
void Collider2D::OnDestroy() { std::erase(Enabled(), this); }
const std::vector<Collider2D*>& Collider2D::All() { return Enabled(); }

glm::vec2 Collider2D::worldCenter() const { return glm::vec2(transform()->TransformPoint(glm::vec3(offset, 0))); }

bool BoxCollider2D::OverlapPoint(glm::vec2 world) const {
  // Taking absolute values folds the four quadrants into one. Points on the edge count as inside,
  // and a negative size acts like a positive one.
  const glm::vec2 d = glm::abs(ToLocal(*transform(), world) - offset);
  return d.x <= std::abs(size.x) / 2 && d.y <= std::abs(size.y) / 2;
}

std::optional<float> BoxCollider2D::IntersectRay(glm::vec2 origin, glm::vec2 direction) const {
  // The object's matrix is affine, so the ray's parameter is the same in its space.
  const glm::mat4 toLocal = transform()->worldToLocalMatrix();
  const glm::vec2 o = glm::vec2(toLocal * glm::vec4(origin, transform()->position().z, 1)) - offset;
  // With w = 0 the translation drops out. The result is not normalised, since that would change
  // the ray's parameter.
  const glm::vec2 d(toLocal * glm::vec4(direction, 0, 0));
  const glm::vec2 half = glm::abs(size) / 2.f;
  // Clips the ray against the x and y slabs in turn. For a unit box, origin (-2, 0) and direction
  // (1, 0), x gives 1.5 to 2.5 and y sets no limit, so the result is 1.5. Starting enter at 0
  // makes an origin inside return 0 and rejects a box behind the ray.
  float enter = 0, leave = 1e30f;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

float CircleCollider2D::worldRadius() const {
  const glm::vec3 s = transform()->lossyScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(glm::vec2 world) const {
  const float r = worldRadius();
  const glm::vec2 d = world - worldCenter();
  return glm::dot(d, d) <= r * r;
}

std::optional<float> CircleCollider2D::IntersectRay(glm::vec2 origin, glm::vec2 direction) const {
  const float r = worldRadius();
  const glm::vec2 m = origin - worldCenter();
  // Solves |m + t * direction| = r for the smaller t, with b as half the usual linear term. For r
  // = 0.5, m = (-2, 0) and direction (1, 0): c = 3.75, b = -2, disc = 0.25, so t = 1.5.
  const float c = glm::dot(m, m) - r * r;
  if (c <= 0) return 0.f;
  const float a = glm::dot(direction, direction);
  if (a < 1e-24f) return std::nullopt;
  const float b = glm::dot(m, direction);
  const float disc = b * b - a * c;
  // The origin is outside by now, so b > 0 means the ray is moving away from the circle.
  if (b > 0 || disc < 0) return std::nullopt;
  return (-b - std::sqrt(disc)) / a;
}

}  // namespace engine
