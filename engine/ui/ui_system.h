#pragma once
// Ties the UI into the frame loop. Installed on first use by any canvas, graphic or event system,
// once per engine:
//   Input phase       the event system turns this frame's pointers into UI events;
//   AfterLateUpdate   root canvases fit the screen, layouts run, dirty meshes rebuild;
//   Render (source)   every canvas draws into the frame's draw list after the world.
#include <vector>

#include "engine/ui/canvas_draw_order.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class DrawList;

/// Plugs the UI into the frame loop (see the file's head).
class UiSystem {
 public:
  static void EnsureInstalled();
  /// Fits root canvases, runs layouts and rebuilds meshes (the frame does it before drawing).
  static void UpdateCanvases();
  /// Adds the drawing of every canvas.
  static void Draw(DrawList& list);
  /// The helper every graphic builds its mesh in, reused to save allocations.
  static VertexHelper& SharedVertexHelper();
  /// The canvas units of the last update.
  static const std::vector<CanvasUnit>& units();
};

}  // namespace engine
