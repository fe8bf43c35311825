#pragma once
// Builds a graphic's mesh: vertices and triangles added one by one or as quads, read back and
// changed by index, or exchanged as a triangle stream (three vertices per triangle, a quad is six)
// for mesh effects that copy and move whole triangles.
#include <span>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine {

/// A finished mesh in the graphic's local space.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
};

class VertexHelper {
 public:
  void Clear();
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddVert(glm::vec3 position, Color32 color, glm::vec2 uv0) { vertices_.push_back(UIVertex::Simple(position, color, uv0)); }
  void AddTriangle(int i0, int i1, int i2);
  /// Four corners in order (top-left, top-right, bottom-right, bottom-left for glyphs) as two triangles.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  /// An axis-aligned rectangle as a quad: lower-left, upper-left, upper-right, lower-right.
  void AddRect(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, Color32 color);
  /// Vertices with their own indices, which count from the first vertex added here.
  void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
  /// Three vertices per triangle.
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

  /// Copies vertex i into `out`; an index out of range leaves `out` as it was.
  void PopulateUIVertex(UIVertex& out, int i) const;
  /// Replaces vertex i; an index out of range is ignored.
  void SetUIVertex(const UIVertex& v, int i);
  /// The mesh as a triangle stream: every triangle's three vertices, in triangle order.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  /// Hands the mesh over (the helper keeps its storage for the next build).
  void FillMesh(UIMesh& mesh) const;
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
