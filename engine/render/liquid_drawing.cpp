#include "engine/render/liquid_drawing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>


namespace engine {
namespace {

constexpr float kUnbounded = 1e30f;

/// Keeps the part of a convex screen outline where dot(axis, position) is at least (or at most)
/// `level`.
void ClipAt(std::vector<Vertex>& poly, glm::vec2 axis, float level, bool keepAbove, std::vector<Vertex>& scratch) {
  scratch.clear();
  auto value = [&](const Vertex& v) { return glm::dot(axis, v.position); };
  auto inside = [&](const Vertex& v) { return keepAbove ? value(v) >= level : value(v) <= level; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % poly.size()];
    const bool ina = inside(a), inb = inside(b);
    if (ina) scratch.push_back(a);
    if (ina != inb) {
      const float t = (level - value(a)) / (value(b) - value(a));
      Vertex cut = a;
      cut.position = a.position + (b.position - a.position) * t;
      cut.uv = a.uv + (b.uv - a.uv) * t;
      if (axis.x == 0) cut.position.y = level * axis.y;  // exact, so cut rectangles stay rectangles
      scratch.push_back(cut);
    }
  }
  poly.swap(scratch);
}

const char* const kFillNames[] = {"_Fill0", "_Fill1", "_Fill2", "_Fill3", "_Fill4"};
const char* const kColorNames[] = {"_Color1", "_Color2", "_Color3", "_Color4"};

}  // namespace

std::array<float, 5> LiquidLevels(const Material& material) {
  return {material.GetFloat(kFillNames[0]), material.GetFloat(kFillNames[1]), material.GetFloat(kFillNames[2]),
          material.GetFloat(kFillNames[3]), material.GetFloat("_FillAmount")};
}

LiquidBands ComputeLiquidBands(const Material& material, const LiquidProfile& profile,
                               const LiquidProfile::Projection& projection, float worldOffsetY) {
  // Work in shares of the area: they survive any tilt, and keep the bands in order.
  float starts[4];
  float floor = 0;
  for (int i = 0; i < 4; ++i) {
    floor = std::max(floor, profile.FractionAtFill(material.GetFloat(kFillNames[i])));
    starts[i] = floor;
  }
  const float surface = profile.FractionAtFill(material.GetFloat("_FillAmount"));
  auto height = [&](float share) {
    if (share <= 0) return -kUnbounded;
    if (share >= 1) return kUnbounded;
    return projection.LevelFor(share) + worldOffsetY;
  };
  LiquidBands bands;
  for (int i = 0; i < 4; ++i) {
    const float lo = starts[i];
    const float hi = std::min(i < 3 ? starts[i + 1] : 1.f, surface);
    if (hi <= lo) continue;
    bands.lower[i] = height(lo);
    bands.upper[i] = height(hi);
  }
  return bands;
}

void DrawLiquid(DrawList& list, const CameraView& view, const DrawState& state, std::span<const Vertex> quad,
                const Material& material, const LiquidBands& bands, Color tint) {
  // Levels are world heights; on screen they are lines across the height's gradient.
  const glm::vec3 height = view.HeightOnScreen();
  glm::vec2 axis(height.x, height.y);
  const float scale = glm::length(axis);
  if (scale <= 0) return;
  axis /= scale;
  const bool level = axis.x == 0;  // an unturned camera: levels are pixel rows, kept whole so bands meet
  auto onScreen = [&](float worldHeight) {
    const float c = (worldHeight - height.z) / scale;
    return level ? std::round(c * axis.y) * axis.y : c;
  };
  std::vector<Vertex> poly, scratch;
  for (int i = 0; i < 4; ++i) {
    if (bands.upper[i] <= bands.lower[i]) continue;
    // Neighbouring bands of one colour draw as one, without a seam.
    const Color color = material.GetColor(kColorNames[i]);
    const float lower = bands.lower[i];
    float upper = bands.upper[i];
    while (i + 1 < 4 && bands.upper[i + 1] > bands.lower[i + 1] && bands.lower[i + 1] == upper &&
           material.GetColor(kColorNames[i + 1]) == color) {
      upper = bands.upper[++i];
    }
    poly.assign(quad.begin(), quad.end());
    if (lower > -kUnbounded) ClipAt(poly, axis, onScreen(lower), true, scratch);
    if (upper < kUnbounded) ClipAt(poly, axis, onScreen(upper), false, scratch);
    if (poly.size() < 3) continue;
    const SDL_Color vertexColor = ToVertexColor(color * tint);
    for (Vertex& v : poly) v.color = vertexColor;
    list.AddConvex(state, poly);
  }
}

}  // namespace engine
