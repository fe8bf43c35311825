#include "engine/render/list_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <optional>

#include "engine/render/texture.h"
#include "engine/render/triangle_fill.h"

namespace engine {
namespace {

constexpr int kMaxTintedPixels = 512 * 512;  // larger pictures (glyph atlases) are multiplied as they draw
constexpr SDL_Color kWhite{255, 255, 255, 255};

SDL_BlendMode ToSdl(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool operator==(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_Color Luminance(SDL_Color c) {
  // The weights add up to 256, so the shift divides by their sum and 128 rounds: white stays 255
  // and pure red becomes 77.
  const auto lum = static_cast<Uint8>((c.r * 77 + c.g * 150 + c.b * 29 + 128) >> 8);
  return {lum, lum, lum, c.a};
}

const SDL_Color* ColorAt(const SDL_Color* colors, int stride, int index) {
  // The stride is in bytes, so one function reads colours inside vertices, a packed array, or,
  // with stride 0, a single colour shared by all indices.
  return reinterpret_cast<const SDL_Color*>(reinterpret_cast<const Uint8*>(colors) + index * stride);
}

/// The one colour of a triangle's three vertices, or nothing when they differ.
std::optional<SDL_Color> UniformColor(const SDL_Color* colors, int stride, const int* triangle) {
  const SDL_Color c = *ColorAt(colors, stride, triangle[0]);
  if (!(*ColorAt(colors, stride, triangle[1]) == c) || !(*ColorAt(colors, stride, triangle[2]) == c)) return std::nullopt;
  return c;
}

}  // namespace

void ListDrawer::Draw(const DrawList& list, Color background) {
  list_ = &list;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!CoversScreen(list)) {
    const SDL_Color bg = ToVertexColor(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
  }
  const std::vector<Vertex>& vertices = list.vertices();
  // SDL counts y down from the top.
  xy_.resize(vertices.size() * 2);
  const float h = static_cast<float>(height_);
  for (size_t i = 0; i < vertices.size(); ++i) {
    xy_[2 * i] = vertices[i].position.x;
    // Flipped once for the whole list, since commands index into the same vertex array.
    xy_[2 * i + 1] = h - vertices[i].position.y;
  }
  for (const engine::DrawCommand& c : list.commands()) {
    // ApplyClip returns false for an empty clip, and the command is then skipped.
    if (c.indexCount > 0 && ApplyClip(c.state)) DrawCommand(list, c);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL may still hold queued draws; flushing carries them out before Draw returns.
  SDL_RenderFlush(renderer_);
  // The list belongs to the caller, so the pointer is not kept past this call.
  list_ = nullptr;
}

bool ListDrawer::CoversScreen(const DrawList& list) const {
  if (list.commands().empty()) return false;
  const engine::DrawCommand& first = list.commands().front();
  const DrawState& s = first.state;
  // An opaque picture or a plain opaque fill.
  if (s.grey || s.clip || s.blend != BlendMode::Alpha || first.indexCount < 6 || (s.texture && !s.texture->opaque())) {
    return false;
  }
  // Its first two triangles: an upright opaque rectangle over the whole screen.
  const int* idx = list.indices().data() + first.firstIndex;
  // Starting inside out lets the first vertex set both bounds.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 6; ++i) {
    const Vertex& v = list.vertices()[static_cast<size_t>(idx[i])];
    if (v.color.a != 255) return false;
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 p = list.vertices()[static_cast<size_t>(idx[i])].position;
    // Each vertex must sit on a corner of the bounds. A diamond can have bounds larger than the
    // screen and still leave the screen's corners bare.
    if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
  }
  return lo.x <= 0 && lo.y <= 0 && hi.x >= static_cast<float>(width_) && hi.y >= static_cast<float>(height_);
}

bool ListDrawer::ApplyClip(const DrawState& state) {
  if (!state.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // clip_ must match SDL's clip, because FillTriangle is given clip_ and does not go through the
    // renderer.
    clip_ = {0, 0, width_, height_};
    return true;
  }
  const float h = static_cast<float>(height_);
  const ClipRect& r = *state.clip;
  // Edges round outwards to keep partly covered pixels. On a target 100 high, a clip at y 10.5
  // with height 20 covers rows 69 to 89.
  const int x0 = static_cast<int>(std::floor(r.x));
  const int y0 = static_cast<int>(std::floor(h - (r.y + r.height)));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width));
  const int y1 = static_cast<int>(std::ceil(h - r.y));
  const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // SDL's clip and clip_ keep their previous values here, which does no harm: the command is
  // skipped and the next one sets both before drawing.
  if (clip.w == 0 || clip.h == 0) return false;
  SDL_RenderSetClipRect(renderer_, &clip);
  clip_ = clip;
  return true;
}

void ListDrawer::DrawCommand(const DrawList& list, const engine::DrawCommand& c) {
  const std::vector<Vertex>& vertices = list.vertices();
  const int* indices = list.indices().data() + c.firstIndex;
  const Texture* texture = c.state.texture.get();
  // Taking the first vertex is valid because Draw passes on only commands that have indices, and
  // those refer to vertices.
  const SDL_Color* colors = &vertices[0].color;
  int stride = sizeof(Vertex);
  if (c.state.grey) {
    // Without a grey copy the texture keeps its colours and only the vertex colours turn grey.
    if (texture && texture->Grey()) texture = texture->Grey().get();
    greyColors_.resize(vertices.size());
    // greyColors_ is laid out like the vertex array so the same indices fit both. Only entries
    // this command uses are refreshed; the rest may be left over from earlier commands. A vertex
    // shared by triangles is converted from its original colour each time, so repeats change
    // nothing.
    for (int i = 0; i < c.indexCount; ++i) {
      const auto v = static_cast<size_t>(indices[i]);
      greyColors_[v] = Luminance(vertices[v].color);
    }
    colors = greyColors_.data();
    stride = sizeof(SDL_Color);
  }
  if (!software_ || !texture || texture->width() * texture->height() > kMaxTintedPixels) {
    Submit(texture, colors, stride, indices, c.indexCount, c.state.blend);
    return;
  }
  // Runs of triangles of one colour draw with a texture tinted to that colour.
  int start = 0;
  while (start < c.indexCount) {
    // Reads three indices at a time, so indexCount must be a multiple of three. Neighbouring
    // triangles with mixed colours also form a run, with no colour as its key.
    const std::optional<SDL_Color> color = UniformColor(colors, stride, indices + start);
    int end = start + 3;
    while (end < c.indexCount) {
      const std::optional<SDL_Color> next = UniformColor(colors, stride, indices + end);
      // The values are compared by hand because std::optional's own comparison would not find the
      // SDL_Color operator in this namespace.
      if (color.has_value() != next.has_value() || (color && !(*color == *next))) break;
      end += 3;
    }
    // White needs no tint, and a mixed run has no single colour to tint with.
    if (!color || *color == kWhite) {
      Submit(texture, colors, stride, indices + start, end - start, c.state.blend);
    } else {
      const std::shared_ptr<Texture>& tinted = texture->Tinted(*color);
      if (tinted) {
        // The tint is already in the picture, so the vertices pass white; stride 0 serves that one
        // colour for every index. Passing the real colours would multiply them in twice.
        Submit(tinted.get(), &kWhite, 0, indices + start, end - start, c.state.blend);
      } else {
        // Without a tinted copy, SDL multiplies the colours as it draws.
        Submit(texture, colors, stride, indices + start, end - start, c.state.blend);
      }
    }
    start = end;
  }
}

bool ListDrawer::IsRectangle(const int* indices) const {
  const std::vector<Vertex>& vertices = list_->vertices();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 6; ++i) {
    lo = glm::min(lo, vertices[static_cast<size_t>(indices[i])].position);
    hi = glm::max(hi, vertices[static_cast<size_t>(indices[i])].position);
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 p = vertices[static_cast<size_t>(indices[i])].position;
    // The comparison is exact, so even a slightly turned quad fails. ClipAt sets the y of level
    // cuts exactly for this reason.
    if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
  }
  return true;
}

bool ListDrawer::CopiesUnturned(const int* indices, const SDL_Color* colors, int colorStride) const {
  // SDL copies such a rectangle with one colour, its texture running along x and y (flipped at most).
  const std::vector<Vertex>& vertices = list_->vertices();
  const Vertex& a = vertices[static_cast<size_t>(indices[0])];
  const SDL_Color* first = ColorAt(colors, colorStride, indices[0]);
  for (int i = 0; i < 6; ++i) {
    const Vertex& v = vertices[static_cast<size_t>(indices[i])];
    if (!(*ColorAt(colors, colorStride, indices[i]) == *first)) return false;
    // A rectangle copy cannot repeat the picture beyond its edges.
    if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
    // x and u must change together, and so must y and v. In a quarter turn, corners (0,0) and
    // (10,0) may have uv (0,0) and (0,1): x differs while u does not, so it fails.
    if ((v.position.x == a.position.x) != (v.uv.x == a.uv.x) || (v.position.y == a.position.y) != (v.uv.y == a.uv.y)) {
      return false;
    }
  }
  return true;
}

void ListDrawer::Submit(const Texture* texture, const SDL_Color* colors, int colorStride, const int* indices, int count,
                        BlendMode blend) {
  if (!target_) {
    SubmitToSdl(texture, colors, colorStride, indices, count, blend);
    return;
  }
  // Rectangles go to SDL in runs; every other triangle is filled here, after what SDL has queued.
  const std::vector<Vertex>& vertices = list_->vertices();
  // `run` marks the first index not yet drawn; indices from there up to `i` are rectangles waiting
  // to go to SDL together.
  int run = 0, i = 0;
  while (i + 3 <= count) {
    // Untextured rectangles are filled here too: SDL blends a fill even where it is opaque.
    if (texture && i + 6 <= count && IsRectangle(indices + i) && CopiesUnturned(indices + i, colors, colorStride)) {
      i += 6;
      continue;
    }
    if (i > run) SubmitToSdl(texture, colors, colorStride, indices + run, i - run, blend);
    // FillTriangle gets the target surface itself, while SDL may still have earlier draws queued.
    // Without the flush those would land on top of this triangle.
    SDL_RenderFlush(renderer_);
    FillPoint points[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = vertices[static_cast<size_t>(indices[i + k])];
      points[k] = {{v.position.x, static_cast<float>(height_) - v.position.y}, *ColorAt(colors, colorStride, indices[i + k]), v.uv};
    }
    FillTriangle(target_, clip_, texture, points, blend);
    i += 3;
    // For a rectangle, a loose triangle and a rectangle, SDL gets indices 0 to 5, the triangle 6
    // to 8 is filled here, and 9 to 14 go out after the loop.
    run = i;
  }
  if (run < count) SubmitToSdl(texture, colors, colorStride, indices + run, count - run, blend);
}

void ListDrawer::SubmitToSdl(const Texture* texture, const SDL_Color* colors, int colorStride, const int* indices,
                             int count, BlendMode blend) {
  SDL_Texture* uploaded = texture ? texture->Upload(renderer_, rendererId_) : nullptr;
  if (uploaded) {
    // Opaque pictures (backgrounds) are copied, not blended.
    bool copy = blend == BlendMode::Alpha && texture->opaque();
    // A single vertex below full alpha means the batch has to be blended.
    for (int i = 0; copy && i < count; ++i) {
      const int v = indices[i];
      copy = ColorAt(colors, colorStride, v)->a == 255;
    }
    // The mode stays on the SDL texture between draws, so it is set on each submission.
    SDL_SetTextureBlendMode(uploaded, copy ? SDL_BLENDMODE_NONE : ToSdl(blend));
  }
  // This mode applies to geometry without a texture.
  SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  if (!software_ || !uploaded) {
    SubmitTriangles(uploaded, colors, colorStride, indices, count, blend);
    return;
  }
  // The software renderer copies a rectangle only when it is cut along one of its diagonals; any
  // other it blits as triangles, whose fixed-point sums overflow (and read outside the picture)
  // once a large picture covers a large area, as a full-screen background does.
  int run = 0;
  for (int i = 0; i + 6 <= count;) {
    if (!IsRectangle(indices + i) || !CopiesUnturned(indices + i, colors, colorStride)) {
      // Moves on by one triangle, not two, so a rectangle that starts after a loose triangle is
      // still found.
      i += 3;
      continue;
    }
    if (i > run) SubmitTriangles(uploaded, colors, colorStride, indices + run, i - run, blend);
    // CopiesUnturned has checked that all six colours are equal, so the first stands for them all.
    CopyRectangle(*texture, uploaded, indices + i, *ColorAt(colors, colorStride, indices[i]));
    i += 6;
    run = i;
  }
  if (run < count) SubmitTriangles(uploaded, colors, colorStride, indices + run, count - run, blend);
}

void ListDrawer::SubmitTriangles(SDL_Texture* uploaded, const SDL_Color* colors, int colorStride, const int* indices,
                                 int count, BlendMode blend) {
  const std::vector<Vertex>& vertices = list_->vertices();
  // The software renderer takes any two triangles that make an upright rectangle for a plain copy
  // or fill: one triangle at a time keeps turned textures turned and additive fills additive.
  bool split = false;
  // One pair that SDL would mistake is enough to split the whole batch. Plain alpha fills stay
  // together, since a rectangle fill shows them correctly.
  for (int i = 0; software_ && !split && i + 6 <= count; i += 6) {
    split = IsRectangle(indices + i) &&
            (uploaded ? !CopiesUnturned(indices + i, colors, colorStride) : blend != BlendMode::Alpha);
  }
  const int step = split ? 3 : count;
  const int vertexCount = static_cast<int>(vertices.size());
  for (int i = 0; i < count; i += step) {
    // The indices refer to the whole list, so the full vertex arrays are passed even for a single
    // triangle.
    SDL_RenderGeometryRaw(renderer_, uploaded, xy_.data(), 2 * sizeof(float), colors, colorStride, &vertices[0].uv.x,
                          sizeof(Vertex), vertexCount, indices + i, std::min(step, count - i), sizeof(int));
  }
}

void ListDrawer::CopyRectangle(const Texture& texture, SDL_Texture* uploaded, const int* indices, SDL_Color color) {
  const std::vector<Vertex>& vertices = list_->vertices();
  glm::vec2 lo(1e30f), hi(-1e30f), uvLo(1e30f), uvHi(-1e30f);
  for (int i = 0; i < 6; ++i) {
    const auto v = static_cast<size_t>(indices[i]);
    const glm::vec2 p(xy_[2 * v], xy_[2 * v + 1]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    uvLo = glm::min(uvLo, vertices[v].uv);
    uvHi = glm::max(uvHi, vertices[v].uv);
  }
  const glm::vec2 size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
  const glm::ivec2 from(glm::round(uvLo * size));
  const glm::ivec2 to = glm::max(glm::ivec2(glm::round(uvHi * size)), from + 1);
  const SDL_Rect source{from.x, from.y, to.x - from.x, to.y - from.y};
  // SDL truncates a float target's corner and size apart, so two rectangles sharing an edge at a
  // fraction of a pixel (a sliced frame while it scales) leave a gap between them. Each edge is
  // snapped on its own instead, by the pixel-centre rule the triangle fill uses.
  const glm::ivec2 first(glm::ceil(lo - 0.5f)), last(glm::ceil(hi - 0.5f));
  if (last.x <= first.x || last.y <= first.y) return;
  const SDL_Rect target{first.x, first.y, last.x - first.x, last.y - first.y};
  // The texture runs along x and y; it is flipped where the left or top corner shows its far side.
  const Vertex& a = vertices[static_cast<size_t>(indices[0])];
  const float ax = xy_[2 * static_cast<size_t>(indices[0])], ay = xy_[2 * static_cast<size_t>(indices[0]) + 1];
  int flip = SDL_FLIP_NONE;
  if ((ax == lo.x) != (a.uv.x == uvLo.x)) flip |= SDL_FLIP_HORIZONTAL;
  if ((ay == lo.y) != (a.uv.y == uvLo.y)) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(uploaded, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(uploaded, color.a);
  SDL_RenderCopyEx(renderer_, uploaded, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(uploaded, 255, 255, 255);
  SDL_SetTextureAlphaMod(uploaded, 255);
}

}  // namespace engine
