#pragma once
// An image drawn as a filled disc or a ring around the rect's pivot point, of radius rect width ×
// pivot x, whole or as fillPercent of the turn counter-clockwise from the positive x axis; the
// sprite is mapped onto the rect. With clip off it draws as a plain image. Segments below 1 count
// as 1, and a share too small for one rim point draws nothing.
#include "engine/ui/image.h"

class CircleImage : public engine::Image {
 public:
  /// Share of the full turn that is drawn.
  float fillPercent = 1;
  /// A filled disc; false draws a ring.
  bool fill = true;
  /// Ring width in local units.
  float thickness = 5;
  /// Segments of a full turn.
  int segements = 40;
  /// Draw the circle; false draws the plain image.
  bool clip = true;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
