/*
 * Finds font files, opens a face per pixel size and weight, and turns code points into glyphs
 * stored in the shared atlas. Glyph is the main path: it clamps the size, checks its cache and, on
 * a miss or after the atlas was wiped, picks a face and hands it to Rasterise. Characters the font
 * lacks are tried in a fallback face shared by all fonts, whose file is searched for once. Faces,
 * including failed opens, are cached, so a missing file costs one attempt per size and weight.
 */
#include "engine/ui/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"

namespace engine {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char32_t kCjkProbe = U'\u4E2D';

// TTF_Init counts its calls, so checking first keeps a single initialisation however often this
// runs.
bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
  return false;
}

// The low bit holds the weight and the rest the size: 16 regular gives 32, 16 bold gives 33.
uint32_t FaceKey(int size, bool bold) { return static_cast<uint32_t>(size) << 1 | (bold ? 1u : 0u); }

bool Exists(const std::string& file) {
  // The error_code overload makes a filesystem error count as "no such file" instead of throwing.
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

bool ProvidesCjk(const std::string& file) {
  if (!Exists(file) || !EnsureTtf()) return false;
  TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
  if (!probe) return false;
  const bool provides = TTF_GlyphIsProvided32(probe, kCjkProbe) != 0;
  TTF_CloseFont(probe);
  return provides;
}

// The format string has no newline, so the output is usable as a path unchanged. It is empty when
// the command cannot run.
std::string AskFontconfig() {
  FILE* pipe = popen("fc-match -f '%{file}' ':lang=zh-cn' 2>/dev/null", "r");
  if (!pipe) return {};
  std::array<char, 1024> buffer{};
  std::string out;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string FindFallback() {
  static const char* kKnown[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
  };
  for (const char* file : kKnown) {
    if (ProvidesCjk(file)) return file;
  }
  const std::string asked = AskFontconfig();
  // fc-match names its closest match even when no installed font covers the language, so the
  // answer has to pass the glyph probe too.
  return ProvidesCjk(asked) ? asked : std::string{};
}

/// The fallback faces, shared by all fonts.
class Fallback {
 public:
  static Fallback& Instance() {
    static Fallback fallback;
    return fallback;
  }
  // Needs no EnsureTtf: a non-empty fallback file has already been opened by ProvidesCjk. A failed
  // open stays cached as nullptr.
  TTF_Font* Face(int size) {
    if (Font::FallbackFile().empty()) return nullptr;
    auto [it, added] = faces_.try_emplace(size, nullptr);
    if (added) it->second = TTF_OpenFont(Font::FallbackFile().c_str(), size);
    return it->second;
  }
  ~Fallback() {
    for (auto& [size, face] : faces_) {
      if (face) TTF_CloseFont(face);
    }
  }

 private:
  std::unordered_map<int, TTF_Font*> faces_;
};

}  // namespace

const std::string& Font::FallbackFile() {
  static const std::string file = FindFallback();
  return file;
}

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = FromFiles(kRegular, Exists(kBold) ? kBold : "");
  return font;
}

std::shared_ptr<Font> Font::FromFiles(std::string regularFile, std::string boldFile) {
  // The constructor is private, so make_shared could not reach it.
  return std::shared_ptr<Font>(new Font(std::move(regularFile), std::move(boldFile)));
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
  // Weak pointers let a font die with its last user; the expired entry is overwritten by the next
  // Load of that path. Missing files are not remembered, so they are looked up again each time.
  static std::unordered_map<std::string, std::weak_ptr<Font>> cache;
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto live = it->second.lock()) return live;
  }
  const std::optional<std::string> file = AssetPaths::Resolve(path, {".ttf", ".otf"});
  if (!file) return nullptr;
  std::shared_ptr<Font> font = FromFiles(*file);
  cache[key] = font;
  return font;
}

Font::~Font() {
  for (auto& [key, face] : faces_) {
    if (face) TTF_CloseFont(face);
  }
}

TTF_Font* Font::Face(int pixelSize, bool bold) {
  // The nullptr goes in before the open, so each early return below leaves a remembered failure
  // and later calls return at once.
  auto [it, added] = faces_.try_emplace(FaceKey(pixelSize, bold), nullptr);
  if (!added) return it->second;
  if (!EnsureTtf()) return nullptr;
  const bool ownBoldFile = bold && !boldFile_.empty();
  TTF_Font* face = TTF_OpenFont((ownBoldFile ? boldFile_ : regularFile_).c_str(), pixelSize);
  if (!face) {
    if (!reportedFailure_) Log::Error("font " + regularFile_ + ": " + TTF_GetError());
    reportedFailure_ = true;
    return nullptr;
  }
  // The style belongs to this face alone, because bold and regular have separate keys even when
  // they share a file.
  if (bold && !ownBoldFile) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  it->second = face;
  return face;
}

FontMetrics Font::Metrics(int pixelSize, bool bold) {
  // Same clamp as in Glyph, so both reach the same cached face.
  TTF_Font* face = Face(std::clamp(pixelSize, 1, 1000), bold);
  if (!face) return {};
  return {TTF_FontAscent(face), TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

GlyphInfo Font::Rasterise(TTF_Font* face, char32_t codePoint) {
  GlyphInfo g;
  g.face = face;
  // Stamped before the early returns so that inkless glyphs such as the space are cached too; the
  // default 0 would never match, as the atlas starts at 1.
  g.generation = GlyphAtlas::Instance().contentGeneration();
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = advance;
  if (maxx <= minx || maxy <= miny) return g;
  // Drawn in white so that the vertex colour alone decides the colour of the text.
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
  if (!drawn) return g;
  // RGBA32 means the byte order R, G, B, A on any platform, which is why the scan below finds
  // alpha at byte 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return g;
  // The rendered cell puts the pen at max(0, -minx) and the baseline at the ascent; crop to the
  // inked pixels and keep their place relative to both.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0 && y1 >= y0) {
    if (auto slot = GlyphAtlas::Instance().Add(*rgba, x0, y0, x1 - x0 + 1, y1 - y0 + 1)) {
      g.slot = *slot;
      g.hasBitmap = true;
      // With minx -2 the pen is at column 2, so ink from column 0 gives left -2. With ascent 15
      // and the first inked row 4, top is 11 pixels above the baseline.
      g.left = x0 - std::max(0, -minx);
      g.top = TTF_FontAscent(face) - y0;
      g.width = slot->width;
      g.height = slot->height;
      // Add may have wiped the atlas; with the earlier stamp this fresh glyph would look stale and
      // be drawn again.
      g.generation = GlyphAtlas::Instance().contentGeneration();
    }
  }
  SDL_FreeSurface(rgba);
  return g;
}

// The reference survives later insertions, since unordered_map does not move its elements, but a
// lookup after a wipe overwrites the same entry in place.
const GlyphInfo& Font::Glyph(char32_t codePoint, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const uint64_t key = static_cast<uint64_t>(codePoint) << 32 | FaceKey(pixelSize, bold);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end() && it->second.generation == GlyphAtlas::Instance().contentGeneration()) return it->second;
  GlyphInfo g;
  if (TTF_Font* face = Face(pixelSize, bold)) {
    TTF_Font* source = face;
    if (!TTF_GlyphIsProvided32(face, codePoint)) {
      // The fallback has no bold variant here. When it lacks the character as well, the font's own
      // face draws its missing-glyph shape.
      if (TTF_Font* fallback = Fallback::Instance().Face(pixelSize); fallback && TTF_GlyphIsProvided32(fallback, codePoint)) {
        source = fallback;
      }
    }
    g = Rasterise(source, codePoint);
  }
  // Without a face the generation stays 0, so the entry is never taken as a hit and the next call
  // tries again.
  return glyphs_[key] = g;
}

int Font::Kerning(const GlyphInfo& previous, char32_t previousCodePoint, const GlyphInfo& next,
                  char32_t nextCodePoint) const {
  if (!previous.face || previous.face != next.face) return 0;
  return TTF_GetFontKerningSizeGlyphs32(const_cast<TTF_Font*>(next.face), previousCodePoint, nextCodePoint);
}

}  // namespace engine
