#pragma once
// A font family on SDL2_ttf: a regular face and a bold one (its own file, or the regular file in
// bold style), opened per pixel size. Glyphs are rasterised once per face and size into the shared
// glyph atlas. Characters the font lacks come from a CJK fallback face when one is installed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/glyph_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One rasterised glyph: its advance, its bitmap box and its place in the atlas.
struct GlyphInfo {
  int advance = 0;
  /// The bitmap relative to the pen (x right) and the baseline (y up): left edge, top edge, size.
  int left = 0, top = 0, width = 0, height = 0;
  AtlasSlot slot;
  bool hasBitmap = false;
  /// The face that drew it, so kerning only pairs glyphs of one face.
  const TTF_Font* face = nullptr;
  unsigned generation = 0;
};

/// Vertical measures of one face at one size, in pixels.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;  // below the baseline, negative
  int lineHeight = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// DejaVu Sans with its bold face; shared for the run.
  static const std::shared_ptr<Font>& Default();
  /// A font file from the asset roots ("Fonts/Title" -> Fonts/Title.ttf or .otf); nullptr when missing.
  static std::shared_ptr<Font> Load(std::string_view path);
  /// A font from files; an empty boldFile draws bold by emboldening the regular face.
  static std::shared_ptr<Font> FromFiles(std::string regularFile, std::string boldFile = {});
  /// The installed CJK fallback file, or "" when there is none.
  static const std::string& FallbackFile();

  const std::string& file() const { return regularFile_; }
  FontMetrics Metrics(int pixelSize, bool bold);
  /// The glyph of a code point at a pixel size, rasterised on first use.
  const GlyphInfo& Glyph(char32_t codePoint, int pixelSize, bool bold);
  /// Pixels to add between two glyphs drawn by the same face.
  int Kerning(const GlyphInfo& previous, char32_t previousCodePoint, const GlyphInfo& next, char32_t nextCodePoint) const;

 private:
  Font(std::string regularFile, std::string boldFile) : regularFile_(std::move(regularFile)), boldFile_(std::move(boldFile)) {}
  TTF_Font* Face(int pixelSize, bool bold);
  GlyphInfo Rasterise(TTF_Font* face, char32_t codePoint);

  std::string regularFile_, boldFile_;
  std::unordered_map<uint32_t, TTF_Font*> faces_;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  bool reportedFailure_ = false;
};

}  // namespace engine
