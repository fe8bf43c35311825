/*
 * Answers point and ray queries by testing every collider in Collider2D::All(), with no spatial
 * index. Each match becomes a Hit that carries its distance, drawing order and list position, and
 * SortHits puts the winner in front. Point queries give all hits distance 0, so there the drawing
 * order decides at once.
 */
#include "engine/render/physics_2d.h"

#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Highest sortingOrder among the enabled renderers here and below; INT_MIN when there are none,
// which ranks the collider behind any drawn one.
int DrawingOrder(const Collider2D& collider) {
  int order = INT_MIN;
  for (Renderer* r : collider.gameObject()->GetComponentsInChildren<Renderer>()) {
    if (r->enabled()) order = std::max(order, r->sortingOrder);
  }
  return order;
}

struct Hit {
  Collider2D* collider;
  float distance;
  int order;
  size_t enabledIndex;
};

/// Nearest first; at one distance the one drawn on top, then the one enabled last.
void SortHits(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.order != b.order) return a.order > b.order;
    // List positions are unique, so no two hits compare equal and the result does not depend on
    // how std::sort treats ties.
    return a.enabledIndex > b.enabledIndex;
  });
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point) {
  std::vector<Hit> hits;
  const auto& all = Collider2D::All();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->OverlapPoint(point)) hits.push_back({all[i], 0, DrawingOrder(*all[i]), i});
  }
  SortHits(hits);
  std::vector<Collider2D*> found;
  for (const Hit& h : hits) found.push_back(h.collider);
  return found;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point) {
  std::vector<Collider2D*> all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance) {
  const float length = glm::length(direction);
  // Also keeps the division below away from a zero length.
  if (length < 1e-12f || distance <= 0) {
    Collider2D* c = OverlapPoint(origin);
    return c ? RaycastHit2D{c, origin, 0} : RaycastHit2D{};
  }
  // With a unit direction, t and `distance` are in world units however long the argument was:
  // direction (0, 4) with distance 10 still reaches 10 units, not 40.
  const glm::vec2 unit = direction / length;
  std::vector<Hit> hits;
  const auto& all = Collider2D::All();
  for (size_t i = 0; i < all.size(); ++i) {
    std::optional<float> t = all[i]->IntersectRay(origin, unit);
    if (t && *t <= distance) hits.push_back({all[i], *t, DrawingOrder(*all[i]), i});
  }
  if (hits.empty()) return {};
  SortHits(hits);
  return {hits.front().collider, origin + unit * hits.front().distance, hits.front().distance};
}

}  // namespace engine
