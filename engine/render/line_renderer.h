#pragma once
// A polyline with a width and a colour that run from its first point to its last.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  /// Points in world space, or in this object's space when useWorldSpace is off.
  std::vector<glm::vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with points at the origin or drops points from the end; negative counts read as 0.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored.
  void SetPosition(int index, const glm::vec3& position);
  /// The origin for an out-of-range index.
  glm::vec3 GetPosition(int index) const;

  void Draw(DrawList& list, const CameraView& view) override;
};

}  // namespace engine
