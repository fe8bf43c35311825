#pragma once
// How the liquid area of a mask sprite is spread, so a level surface can be found at any tilt:
// the mask's opaque texels, grouped into small cells weighted by their coverage, projected onto a
// direction and sorted. Fill levels are fractions of the mask's upright height (0 at its lowest
// opaque row, 1 at its highest); a tilted bottle keeps the area below each level, so the water
// surface moves towards the low side and stays horizontal.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine {

class Sprite;

/// How a mask sprite's liquid area is spread (see the file's head).
class LiquidProfile {
 public:
  /// The area along one direction of the sprite's own units.
  class Projection {
   public:
    glm::vec2 direction() const { return direction_; }
    /// The value t such that `fraction` of the area lies where dot(direction, p) < t.
    float LevelFor(float fraction) const;
    /// The fraction of the area where dot(direction, p) < t.
    float FractionBelow(float t) const;

   private:
    friend class LiquidProfile;
    glm::vec2 direction_{0, 1};
    std::vector<float> centers_;  // sorted projected cell centres
    std::vector<double> weight_;  // prefix sums of cell weights
    std::vector<double> moment_;  // prefix sums of weight x centre
    float halfWidth_ = 0;         // half the projected extent of a cell
  };

  /// Built from the sprite's alpha channel; nullptr for a sprite without opaque texels.
  static std::shared_ptr<const LiquidProfile> Of(const Sprite& sprite);

  /// Lowest and highest opaque row in the sprite's units (the pivot at 0).
  float bottom() const { return bottom_; }
  float top() const { return top_; }
  /// The share of the area below fill level `fill` (0..1 of the upright height).
  float FractionAtFill(float fill) const;
  /// `direction` must not be zero.
  Projection Project(glm::vec2 direction) const;

 private:
  struct Cell {
    glm::vec2 center;
    float weight;
  };
  std::vector<Cell> cells_;
  glm::vec2 cellSize_{0};
  float bottom_ = 0, top_ = 0;
  Projection upright_;
};

}  // namespace engine
