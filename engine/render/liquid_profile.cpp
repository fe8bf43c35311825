/*
 * Turns a sprite's alpha channel into a weighted set of cells and answers how much of that area
 * lies below a line, or where the line for a given share lies. Of gathers the cells, and Project
 * sorts them along a direction and stores prefix sums. FractionBelow reads those sums with two
 * binary searches, and LevelFor inverts it by bisection. FractionAtFill goes through the upright
 * projection, which Of builds last because it needs the finished cells.
 */
#include "engine/render/liquid_profile.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kCellsAlongLongSide = 128;
constexpr int kOpaqueAlpha = 8;  // texels fainter than this are not liquid

Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
  // Assumes four bytes per texel with alpha in the fourth; pitch is the row length in bytes.
  return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

}  // namespace

std::shared_ptr<const LiquidProfile> LiquidProfile::Of(const Sprite& sprite) {
  if (!sprite.texture()) return nullptr;
  const SDL_Surface* s = sprite.texture()->surface();
  const Rect& rect = sprite.rect();
  // Texel bounds of the rect; the surface counts rows from the top.
  const int x0 = std::clamp(static_cast<int>(std::floor(rect.x)), 0, s->w);
  const int x1 = std::clamp(static_cast<int>(std::ceil(rect.xMax())), 0, s->w);
  // Sprite rects count y upwards, surface rows downwards: with a surface height of 100, a rect
  // from y 10 to 40 covers rows 60 to 89.
  const int rowTop = std::clamp(static_cast<int>(std::floor(s->h - rect.yMax())), 0, s->h);
  const int rowBottom = std::clamp(static_cast<int>(std::ceil(s->h - rect.y)), 0, s->h);
  if (x1 <= x0 || rowBottom <= rowTop) return nullptr;

  const float ppu = sprite.pixelsPerUnit();
  const glm::vec2 origin(rect.x + sprite.pivot().x * rect.width, rect.y + sprite.pivot().y * rect.height);
  // Local units of a texel corner (x from the left, row from the top of the surface).
  auto local = [&](float x, float row) { return glm::vec2((x - origin.x) / ppu, ((s->h - row) - origin.y) / ppu); };

  auto profile = std::make_shared<LiquidProfile>();
  // Rounded up, so the long side never gives more than 128 cells: 300 texels give a step of 3 and
  // 100 cells.
  const int step = std::max(1, (std::max(x1 - x0, rowBottom - rowTop) + kCellsAlongLongSide - 1) / kCellsAlongLongSide);
  profile->cellSize_ = glm::vec2(static_cast<float>(step)) / ppu;
  int highestRow = -1, lowestRow = -1;
  for (int cy = rowTop; cy < rowBottom; cy += step) {
    for (int cx = x0; cx < x1; cx += step) {
      const int ey = std::min(cy + step, rowBottom), ex = std::min(cx + step, x1);
      int sum = 0;
      for (int y = cy; y < ey; ++y) {
        for (int x = cx; x < ex; ++x) {
          const Uint8 a = AlphaAt(s, x, y);
          if (a < kOpaqueAlpha) continue;
          sum += a;
          if (highestRow < 0 || y < highestRow) highestRow = y;
          lowestRow = std::max(lowestRow, y);
        }
      }
      if (sum == 0) continue;
      // Weight in texel areas; partial cells at the rect's edge count what they hold.
      const glm::vec2 center = (local(static_cast<float>(cx), static_cast<float>(cy)) +
                                local(static_cast<float>(ex), static_cast<float>(ey))) / 2.f;
      profile->cells_.push_back({center, static_cast<float>(sum) / 255.f});
    }
  }
  // Leaving here also keeps highestRow and lowestRow from being used while still -1.
  if (profile->cells_.empty()) return nullptr;
  profile->top_ = local(0, static_cast<float>(highestRow)).y;
  profile->bottom_ = local(0, static_cast<float>(lowestRow + 1)).y;
  profile->upright_ = profile->Project({0, 1});
  return profile;
}

LiquidProfile::Projection LiquidProfile::Project(glm::vec2 direction) const {
  Projection p;
  p.direction_ = direction;
  // Half the cell's extent along the direction: a 0.03 square along (0.6, 0.8) gives 0.021. The
  // minimum keeps FractionBelow from dividing by zero.
  p.halfWidth_ = std::max(1e-6f, (std::abs(direction.x) * cellSize_.x + std::abs(direction.y) * cellSize_.y) / 2);
  std::vector<std::pair<float, float>> projected;
  projected.reserve(cells_.size());
  for (const Cell& c : cells_) projected.emplace_back(direction.x * c.center.x + direction.y * c.center.y, c.weight);
  std::sort(projected.begin(), projected.end());
  p.centers_.reserve(projected.size());
  // The leading zero makes entry k the sum of the first k cells, so these arrays are one longer
  // than centers_.
  p.weight_.assign(1, 0.0);
  p.moment_.assign(1, 0.0);
  for (const auto& [center, weight] : projected) {
    p.centers_.push_back(center);
    p.weight_.push_back(p.weight_.back() + weight);
    p.moment_.push_back(p.moment_.back() + static_cast<double>(weight) * center);
  }
  return p;
}

float LiquidProfile::Projection::FractionBelow(float t) const {
  if (centers_.empty() || weight_.back() <= 0) return 0;
  // Each cell spreads its weight evenly over [centre - halfWidth, centre + halfWidth].
  const double r = halfWidth_;
  // Cells before `full` end at or below t; those from `full` up to `partial` straddle it.
  const size_t full = std::upper_bound(centers_.begin(), centers_.end(), t - r) - centers_.begin();
  const size_t partial = std::lower_bound(centers_.begin() + full, centers_.end(), t + r) - centers_.begin();
  // Sums weight * (t + r - centre) / 2r over the straddling cells without a loop. With r = 1 and t
  // = 0, a cell of weight 4 at 0.5 gives (4 - 2) / 2 = 1, a quarter of it.
  const double inside = ((t + r) * (weight_[partial] - weight_[full]) - (moment_[partial] - moment_[full])) / (2 * r);
  return static_cast<float>(std::clamp((weight_[full] + inside) / weight_.back(), 0.0, 1.0));
}

float LiquidProfile::Projection::LevelFor(float fraction) const {
  if (centers_.empty()) return 0;
  float lo = centers_.front() - halfWidth_, hi = centers_.back() + halfWidth_;
  if (fraction <= 0) return lo;
  if (fraction >= 1) return hi;
  // The fraction never falls as t rises, so halving converges; the cap ends the loop where floats
  // cannot get 1e-6 close.
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    const float mid = (lo + hi) / 2;
    if (FractionBelow(mid) < fraction) lo = mid; else hi = mid;
  }
  return (lo + hi) / 2;
}

float LiquidProfile::FractionAtFill(float fill) const {
  return upright_.FractionBelow(bottom_ + fill * (top_ - bottom_));
}

}  // namespace engine
