#pragma once
// The frame's drawing: textured, coloured triangle meshes that the backend draws with
// SDL_RenderGeometry. The world's renderers and the UI both fill the same list.
//
// How to draw (UI canvases, overlays, anything that is not a world renderer):
//
//   int id = DrawSources::Add([](DrawList& list) {       // called once per frame, in the Render phase
//     DrawState state;
//     state.texture = glyphs;                            // nullptr draws vertex colours only
//     state.layer = DrawLayer::Overlay;                  // UI draws after the world...
//     state.order = canvasSortOrder;                     // ...canvases by their sort order
//     state.clip = ClipRect{x, y, w, h};                 // optional, screen pixels
//     list.Add(state, vertices, indices);                // copies the mesh
//   });
//   DrawSources::Remove(id);                             // when the canvas goes away
//
// Coordinates are screen pixels with y up from the bottom-left corner, as Input reports them;
// uv runs from (0, 0) at the texture's top-left to (1, 1) at its bottom-right, as in SDL.
// Commands draw sorted by (layer, order); equal keys draw in the order they were added, so a
// canvas that adds its graphics in hierarchy order draws them in hierarchy order.
// A texture is made from pixels with Texture::FromSurface (engine/render/texture.h).
#include <SDL2/SDL_pixels.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class Texture;

/// One corner of a mesh; the position is in screen pixels, y up.
struct Vertex {
  glm::vec2 position{0};
  SDL_Color color{255, 255, 255, 255};
  glm::vec2 uv{0};
};

/// Converts a float colour to the 8-bit vertex colour, clamping each channel.
SDL_Color ToVertexColor(const Color& color);

/// An axis-aligned rectangle of the screen in pixels, y up; (x, y) is its bottom-left corner.
struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ClipRect&) const = default;
};

enum class BlendMode { Alpha, Additive };

/// The world draws first, then overlays (UI canvases).
enum class DrawLayer { World = 0, Overlay = 1 };

/// Everything about a command but its geometry.
struct DrawState {
  std::shared_ptr<Texture> texture;
  std::optional<ClipRect> clip;
  BlendMode blend = BlendMode::Alpha;
  /// The grey shader: texture and vertex colours drawn as their luminance.
  bool grey = false;
  DrawLayer layer = DrawLayer::World;
  int order = 0;

  bool SameBatch(const DrawState& other) const {
    return texture == other.texture && clip == other.clip && blend == other.blend && grey == other.grey &&
           layer == other.layer && order == other.order;
  }
};

/// One batch: a state and a range of the list's shared vertex and index arrays.
struct DrawCommand {
  DrawState state;
  int firstIndex = 0;
  int indexCount = 0;
};

class DrawList {
 public:
  /// Adds triangles; empty `indices` takes the vertices three at a time. Indices out of range
  /// drop the whole mesh. Consecutive meshes with the same state share one command.
  void Add(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices = {});
  /// Adds a convex outline (corners in order, either winding) as a triangle fan. Axis-aligned
  /// rectangles take the software renderer's fast rectangle path.
  void AddConvex(const DrawState& state, std::span<const Vertex> outline);

  void Clear();
  bool empty() const { return commands_.empty(); }
  /// Commands in drawing order (sorted by the backend before drawing).
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Stable sort by (layer, order).
  void Sort();

 private:
  DrawCommand& CommandFor(const DrawState& state);

  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

/// Producers of the frame's drawing; each is called once per drawn frame to add its commands.
class DrawSources {
 public:
  using Source = std::function<void(DrawList&)>;
  /// Returns an id for Remove.
  static int Add(Source source);
  static void Remove(int id);
  /// Calls every source (the backend does this each frame).
  static void CollectInto(DrawList& list);
};

}  // namespace engine
