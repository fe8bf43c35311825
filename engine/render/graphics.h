#pragma once
// The drawing backend. A window draws on the accelerated renderer with vsync (the software one
// when there is none); headless runs draw on the software renderer over an off-screen surface.
// Once made, it draws every frame in the engine's Render phase: the main camera's background,
// the world's renderers, then whatever the draw sources add (engine/render/draw_list.h).
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/base/result.h"
#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/list_drawer.h"

namespace engine {

/// Frees an SDL surface when its owner goes.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// The drawing backend (see the file's head).
class Graphics {
 public:
  /// Off-screen drawing of width x height pixels; needs no display.
  static Result<std::unique_ptr<Graphics>> CreateHeadless(int width, int height);
  /// Drawing into a window, at its size in pixels.
  static Result<std::unique_ptr<Graphics>> CreateForWindow(SDL_Window* window);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  /// The live backend, or nullptr.
  static Graphics* Current();

  /// The size drawn at, in pixels (the screen size).
  int width() const { return width_; }
  int height() const { return height_; }
  bool headless() const { return surface_ != nullptr; }
  /// Drawing on the CPU: stretched textures cost more than textures made at their drawn size.
  bool software() const { return software_; }

  /// Commands for the frame being built; the Render phase adds the world and the sources, draws,
  /// and keeps the list as the last frame.
  DrawList& pending() { return pending_; }
  const DrawList& lastFrame() const { return drawn_; }
  /// Collects, draws and shows one frame (the Render phase calls it).
  void DrawFrame();

  /// The colour at screen pixel (x, y), y up from the bottom; transparent black outside.
  /// Headless only: a window reads as transparent black.
  Color ReadPixel(int x, int y) const;
  /// A copy of the last drawn frame (RGBA32, rows from the top).
  Result<SurfacePtr> Capture();
  Status SavePng(const std::string& file);

  SDL_Renderer* renderer() const { return renderer_; }
  unsigned id() const { return id_; }

 private:
  Graphics() = default;
  void Attach();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Window* window_ = nullptr;
  int width_ = 0, height_ = 0;
  bool software_ = true;
  unsigned id_ = 0;
  int hookId_ = 0;
  const void* engine_ = nullptr;
  Color lastBackground_ = Color::Black();
  std::unique_ptr<ListDrawer> drawer_;
  DrawList pending_;
  DrawList drawn_;
};

}  // namespace engine
