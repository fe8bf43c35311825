/*
 * Collects a mesh in two growing arrays, the vertices and the indices that join them in threes.
 * Methods that add a whole shape note the vertex count first and offset their indices by it, so
 * shapes can follow one another in one mesh. An effect can take the mesh out as a triangle stream,
 * clear the helper and add the changed stream back before FillMesh copies out the result.
 */
#include "engine/ui/vertex_helper.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::From(const Color& c) {
  // 0.5 gives 127.5, which rounds to 128; 1.7 is clamped to 1 and gives 255.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  // Indices are stored as given, so a triangle may name vertices that are added later.
  indices_.push_back(i0);
  indices_.push_back(i1);
  indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int start = currentVertCount();
  for (const UIVertex& v : quad) vertices_.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  // The two triangles share a diagonal: with start at 4 they are 4, 5, 6 and 6, 7, 4.
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, Color32 color) {
  const int start = currentVertCount();
  AddVert({lo.x, lo.y, 0}, color, uvLo);
  AddVert({lo.x, hi.y, 0}, color, {uvLo.x, uvHi.y});
  AddVert({hi.x, hi.y, 0}, color, uvHi);
  AddVert({hi.x, lo.y, 0}, color, {uvHi.x, uvLo.y});
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
  const int start = currentVertCount();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  const int start = currentVertCount();
  // Integer division drops an incomplete last triangle: 8 vertices give 8 / 3 * 3 = 6.
  const int whole = static_cast<int>(stream.size()) / 3 * 3;
  vertices_.insert(vertices_.end(), stream.begin(), stream.begin() + whole);
  for (int i = 0; i < whole; ++i) indices_.push_back(start + i);
}

void VertexHelper::PopulateUIVertex(UIVertex& out, int i) const {
  if (i >= 0 && i < currentVertCount()) out = vertices_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
  if (i >= 0 && i < currentVertCount()) vertices_[static_cast<size_t>(i)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  auto valid = [this](int i) { return i >= 0 && i < currentVertCount(); };
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    // A triangle with a bad index is left out whole, so the stream stays in threes.
    if (!valid(indices_[t]) || !valid(indices_[t + 1]) || !valid(indices_[t + 2])) continue;
    // A shared vertex is written out once per use, so a quad's 4 vertices become 6.
    for (size_t k = 0; k < 3; ++k) stream.push_back(vertices_[static_cast<size_t>(indices_[t + k])]);
  }
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  mesh.vertices.assign(vertices_.begin(), vertices_.end());
  mesh.indices.assign(indices_.begin(), indices_.end());
}

}  // namespace engine
