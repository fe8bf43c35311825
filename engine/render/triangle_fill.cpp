#include "engine/render/triangle_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"

namespace engine {
namespace {

inline Uint32 Mul(Uint32 a, Uint32 b) { return (a * b + 127) / 255; }

/// An edge as a linear function of the pixel position: E = a x + b y + c, positive inside.
struct Edge {
  double a, b, c;
  /// A point exactly on the edge counts for the triangle on its left and lower side only.
  bool tieInside() const { return a > 0 || (a == 0 && b > 0); }
};

Edge EdgeOf(glm::vec2 from, glm::vec2 to) {
  const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
  return {-dy, dx, dy * from.x - dx * from.y};
}

struct Source {
  const Uint8* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
};

/// Writes one source colour onto a target pixel.
[[gnu::always_inline]] inline void Put(Uint32& dst, Uint32 r, Uint32 g, Uint32 b, Uint32 a, BlendMode blend) {
  if (a == 0) return;
  if (a == 255 && blend == BlendMode::Alpha) {
    dst = (255u << 24) | (r << 16) | (g << 8) | b;
    return;
  }
  const Uint32 dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255, da = dst >> 24;
  if (blend == BlendMode::Additive) {
    dst = (da << 24) | (std::min(255u, dr + Mul(r, a)) << 16) | (std::min(255u, dg + Mul(g, a)) << 8) |
          std::min(255u, db + Mul(b, a));
    return;
  }
  const Uint32 keep = 255 - a;
  dst = ((a + Mul(da, keep)) << 24) | ((Mul(r, a) + Mul(dr, keep)) << 16) | ((Mul(g, a) + Mul(dg, keep)) << 8) |
        (Mul(b, a) + Mul(db, keep));
}

/// Blends one RGBA32 texel (bytes r, g, b, a) over an ARGB8888 pixel, two channels at a time.
inline void BlendTexel(Uint32& dst, Uint32 texel) {
  const Uint32 a = texel >> 24;
  if (a == 0) return;
  const Uint32 rb = ((texel & 0xFF) << 16) | ((texel >> 16) & 0xFF), g = texel & 0xFF00;
  if (a == 255) {
    dst = 0xFF000000u | rb | g;
    return;
  }
  const Uint32 keep = 255 - a, d = dst;
  const Uint32 outRb = ((rb * a + (d & 0xFF00FF) * keep + 0x800080) >> 8) & 0xFF00FF;
  const Uint32 outG = ((g * a + (d & 0xFF00) * keep + 0x8000) >> 8) & 0xFF00;
  const Uint32 outA = a + (((d >> 24) * keep + 128) >> 8);
  dst = (outA << 24) | outRb | outG;
}

}  // namespace

void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, const Texture* texture, const FillPoint (&in)[3],
                  BlendMode blend) {
  const FillPoint* p[3] = {&in[0], &in[1], &in[2]};
  const double area = (double(p[1]->position.x) - p[0]->position.x) * (double(p[2]->position.y) - p[0]->position.y) -
                      (double(p[1]->position.y) - p[0]->position.y) * (double(p[2]->position.x) - p[0]->position.x);
  if (std::abs(area) < 1e-9) return;
  if (area < 0) std::swap(p[1], p[2]);
  const double twiceArea = std::abs(area);
  // Edge i lies opposite point i; its value over twice the area is point i's weight.
  const Edge edges[3] = {EdgeOf(p[1]->position, p[2]->position), EdgeOf(p[2]->position, p[0]->position),
                         EdgeOf(p[0]->position, p[1]->position)};

  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect area2;
  if (!SDL_IntersectRect(&clip, &bounds, &area2)) return;
  const float minY = std::min({p[0]->position.y, p[1]->position.y, p[2]->position.y});
  const float maxY = std::max({p[0]->position.y, p[1]->position.y, p[2]->position.y});
  const int y0 = std::max(area2.y, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(area2.y + area2.h, static_cast<int>(std::ceil(maxY)) + 1);

  Source src;
  if (texture) {
    const SDL_Surface* s = texture->surface();
    if (!s) return;
    src = {static_cast<const Uint8*>(s->pixels), s->pitch, s->w, s->h};
  }
  const bool uniform = !std::memcmp(&p[0]->color, &p[1]->color, sizeof(SDL_Color)) &&
                       !std::memcmp(&p[0]->color, &p[2]->color, sizeof(SDL_Color));
  // Per-pixel attributes as linear functions of x along a row: value = start + step x.
  auto weights = [&](double x, double y, double (&w)[3]) {
    for (int i = 0; i < 3; ++i) w[i] = (edges[i].a * x + edges[i].b * y + edges[i].c) / twiceArea;
  };
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    double lo = area2.x, hi = area2.x + area2.w;  // span of pixel centres, lo inclusive, hi exclusive
    bool empty = false;
    for (const Edge& e : edges) {
      const double k = e.b * py + e.c;
      if (e.a > 0) {
        lo = std::max(lo, -k / e.a);
      } else if (e.a < 0) {
        hi = std::min(hi, -k / e.a);
      } else if (k < 0 || (k == 0 && !e.tieInside())) {
        empty = true;
      }
    }
    if (empty) continue;
    const int xs = std::max(area2.x, static_cast<int>(std::ceil(lo - 0.5)));
    const int xe = std::min(area2.x + area2.w, static_cast<int>(std::ceil(hi - 0.5)));
    if (xs >= xe) continue;
    double w[3], wNext[3];
    weights(xs + 0.5, py, w);
    weights(xs + 1.5, py, wNext);
    auto lerp = [&](const double (&ws)[3], auto get) { return ws[0] * get(*p[0]) + ws[1] * get(*p[1]) + ws[2] * get(*p[2]); };
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    // Colour: fixed for a triangle of one colour, else stepped along the row in 8.16 fixed point.
    int channel[4], dchannel[4];
    for (int c = 0; c < 4; ++c) {
      auto get = [c](const FillPoint& q) { return double((&q.color.r)[c]); };
      const double start = uniform ? (&p[0]->color.r)[c] : lerp(w, get);
      channel[c] = static_cast<int>(start * 65536 + 32768);
      dchannel[c] = uniform ? 0 : static_cast<int>((lerp(wNext, get) - start) * 65536);
    }
    auto colorAt = [&](int t, int c) { return static_cast<Uint32>(std::clamp((channel[c] + dchannel[c] * t) >> 16, 0, 255)); };
    if (!src.pixels && uniform) {
      // One colour: an opaque span is a plain fill, a translucent one blends one colour throughout.
      const SDL_Color c = p[0]->color;
      if (c.a == 255 && blend == BlendMode::Alpha) {
        std::fill(row + xs, row + xe, (255u << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
      } else {
        for (int x = xs; x < xe; ++x) Put(row[x], c.r, c.g, c.b, c.a, blend);
      }
      continue;
    }
    if (!src.pixels) {
      for (int x = xs; x < xe; ++x) {
        const int t = x - xs;
        Put(row[x], colorAt(t, 0), colorAt(t, 1), colorAt(t, 2), colorAt(t, 3), blend);
      }
      continue;
    }
    // Texel position in 16.16 fixed point, stepped along the row.
    auto texel = [&](auto get) {
      const double start = lerp(w, get);
      return std::pair{static_cast<long long>(start * 65536), static_cast<long long>((lerp(wNext, get) - start) * 65536)};
    };
    const auto [tu, dtu] = texel([&](const FillPoint& q) { return double(q.uv.x) * src.width; });
    const auto [tv, dtv] = texel([&](const FillPoint& q) { return double(q.uv.y) * src.height; });
    const bool white = uniform && channel[0] >> 16 == 255 && channel[1] >> 16 == 255 && channel[2] >> 16 == 255 &&
                       channel[3] >> 16 == 255;
    long long u = tu, v = tv;
    if (white && blend == BlendMode::Alpha) {
      // The common case (turned sprites, tinted liquid): plain texels blended over the target.
      // Texel positions move linearly, so both ends inside the texture put the whole row inside.
      const long long last = xe - xs - 1;
      auto inside = [](long long t, int size) { return t >= 0 && (t >> 16) < size; };
      if (inside(u, src.width) && inside(u + dtu * last, src.width) && inside(v, src.height) &&
          inside(v + dtv * last, src.height)) {
        for (int x = xs; x < xe; ++x, u += dtu, v += dtv) {
          const Uint8* texel = src.pixels + static_cast<int>(v >> 16) * src.pitch + static_cast<int>(u >> 16) * 4;
          BlendTexel(row[x], *reinterpret_cast<const Uint32*>(texel));
        }
        continue;
      }
      for (int x = xs; x < xe; ++x, u += dtu, v += dtv) {
        const int tx = std::clamp(static_cast<int>(u >> 16), 0, src.width - 1);
        const int ty = std::clamp(static_cast<int>(v >> 16), 0, src.height - 1);
        BlendTexel(row[x], *reinterpret_cast<const Uint32*>(src.pixels + ty * src.pitch + tx * 4));
      }
      continue;
    }
    for (int x = xs; x < xe; ++x, u += dtu, v += dtv) {
      const int t = x - xs;
      const int tx = std::clamp(static_cast<int>(u >> 16), 0, src.width - 1);
      const int ty = std::clamp(static_cast<int>(v >> 16), 0, src.height - 1);
      const Uint8* texel = src.pixels + ty * src.pitch + tx * 4;
      Put(row[x], Mul(colorAt(t, 0), texel[0]), Mul(colorAt(t, 1), texel[1]), Mul(colorAt(t, 2), texel[2]),
          Mul(colorAt(t, 3), texel[3]), blend);
    }
  }
}

}  // namespace engine
