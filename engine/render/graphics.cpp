/*
 * Owns the SDL renderer, over an off-screen surface or a window, and draws each frame through it.
 * Both factories refuse to run while another backend is live and finish in Attach, which creates
 * the drawer, publishes the instance and hooks DrawFrame into the engine's Render phase if an
 * engine exists. A frame is built in pending_, drawn, then swapped into drawn_, from which Capture
 * can repeat a window's last frame.
 */
#include "engine/render/graphics.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Graphics* g_current = nullptr;
unsigned g_nextId = 1;

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

/// A GPU the kernel drives shows as a DRM device node; without one, OpenGL can only be emulated.
bool GpuPresent() {
  std::error_code ec;
  // With the error code, a missing directory yields an empty range instead of an exception, and
  // the function returns false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

Graphics* Graphics::Current() { return g_current; }

Result<std::unique_ptr<Graphics>> Graphics::CreateHeadless(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return Error{"bad drawing size"};
  if (g_current) return Error{"a renderer already exists"};
  // From here an early return destroys g, and its destructor frees whatever was already created.
  // Attach has not run yet, so g_current is not affected.
  std::unique_ptr<Graphics> g(new Graphics());
  g->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g->surface_) return Error{SdlError("cannot create the off-screen surface")};
  g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_);
  if (!g->renderer_) return Error{SdlError("cannot create the software renderer")};
  g->width_ = width;
  g->height_ = height;
  g->Attach();
  return g;
}

Result<std::unique_ptr<Graphics>> Graphics::CreateForWindow(SDL_Window* window) {
  if (!window) return Error{"no window"};
  if (g_current) return Error{"a renderer already exists"};
  std::unique_ptr<Graphics> g(new Graphics());
  g->window_ = window;
  // A render driver chosen through the hint skips this branch and is left to the calls below.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !GpuPresent()) {
    // Without a GPU, OpenGL is a software rasteriser that brings its compiler and a thread per core;
    // SDL's own renderer, straight into the window's pixels, draws the same at a fraction of that.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    g->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Each attempt runs only if the one before left no renderer: accelerated with vsync first, then
  // software.
  if (!g->renderer_) g->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!g->renderer_) g->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!g->renderer_) return Error{SdlError("cannot create a renderer for the window")};
  SDL_GetWindowSize(window, &g->width_, &g->height_);
  // Draw in window pixels whatever the display density.
  SDL_RenderSetLogicalSize(g->renderer_, g->width_, g->height_);
  g->Attach();
  return g;
}

void Graphics::Attach() {
  SDL_RendererInfo info;
  // A renderer that cannot report its flags is treated as software.
  software_ = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Ids start at 1; the destructor passes 0 to SetLiveRenderer when no renderer is live.
  id_ = g_nextId++;
  drawer_ = std::make_unique<ListDrawer>(renderer_, surface_, id_, software_, width_, height_);
  g_current = this;
  Texture::SetLiveRenderer(id_);
  Screen::SetSize(width_, height_);
  // The hook is added only if the engine already exists at this point; a backend made earlier has
  // to have DrawFrame called directly.
  if (Engine::Exists()) {
    engine_ = &Engine::Current();
    hookId_ = Engine::Current().AddHook(FramePhase::Render, [this] {
      if (g_current == this) DrawFrame();
    });
  }
}

Graphics::~Graphics() {
  // The hook captures this, so it has to go before the object does. The id belongs to the engine
  // that issued it, hence the check that the same engine is still current.
  if (engine_ && Engine::Exists() && &Engine::Current() == engine_) Engine::Current().RemoveHook(hookId_);
  // Commands hold textures; let them go while their uploads can still be freed.
  pending_.Clear();
  drawn_.Clear();
  if (g_current == this) {
    g_current = nullptr;
    Texture::SetLiveRenderer(0);
  }
  // The renderer goes before the surface, because the software renderer draws into that surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Graphics::DrawFrame() {
  Camera* camera = Camera::main();
  const Color background = camera ? camera->backgroundColor : Color::Black();
  // Without a camera the world is skipped, but the draw sources still run, over black.
  if (camera) Renderer::DrawAll(pending_, camera->View());
  DrawSources::CollectInto(pending_);
  // Sorting waits until the world and the sources have both added their commands, so that layer
  // and order apply across them.
  pending_.Sort();
  drawer_->Draw(pending_, background);
  if (window_) SDL_RenderPresent(renderer_);
  // Swapping keeps this frame for lastFrame and Capture without copying it. The list from the
  // frame before becomes pending_ and must be cleared, or its commands would be drawn again.
  std::swap(pending_, drawn_);
  pending_.Clear();
  lastBackground_ = background;
}

Color Graphics::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Surface rows run from the top while y runs up: at height 720, y = 0 reads row 719.
  const int row = height_ - 1 - y;
  // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the row stride in pixels, which may
  // exceed the width.
  const Uint32 pixel = static_cast<const Uint32*>(surface_->pixels)[row * (surface_->pitch / 4) + x];
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return Color::Bytes(r, g, b, a);
}

Result<SurfacePtr> Graphics::Capture() {
  if (surface_) {
    // The conversion makes a new surface, so later frames do not change the returned picture.
    SurfacePtr copy(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0));
    if (!copy) return Error{SdlError("cannot copy the frame")};
    return copy;
  }
  // A shown window's back buffer is undefined: draw the last frame again and read it back.
  int w = 0, h = 0;
  // The output size is in real pixels, which on a dense display can exceed width_ and height_.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return Error{SdlError("no output size")};
  drawer_->Draw(drawn_, lastBackground_);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot) return Error{SdlError("cannot create a surface")};
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) return Error{SdlError("cannot read the frame")};
  return shot;
}

Status Graphics::SavePng(const std::string& file) {
  Result<SurfacePtr> shot = Capture();
  if (!shot) return Error{shot.ErrorText()};
  if (IMG_SavePNG(shot->get(), file.c_str()) != 0) return Error{SdlError("cannot write \"" + file + "\"")};
  return {};
}

}  // namespace engine
