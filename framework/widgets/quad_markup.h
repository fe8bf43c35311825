#pragma once
// Quad tags of inline-picture texts: `<quad name="coin" width=20 offset=-2,4></quad>` names a sprite,
// the picture's width, its vertical offset and (in the newer pattern) a horizontal gap. Parsing
// removes every tag and notes where it stood in the remaining text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/regex.h"

struct QuadTag {
  std::string name;
  float width = 0;
  float verticalOffset = 0;
  /// The optional fourth value; 0 when absent.
  float gap = 0;
  /// UTF-16 index, in the text without tags, of the character before the tag (-1 at the start).
  int preCharIndex = -1;
};

struct QuadMarkup {
  /// The source without its tags, as UTF-8 and as the UTF-16 units the text generator counts.
  std::string text;
  std::u16string text16;
  std::vector<QuadTag> tags;
};

/// The newer pattern, with the optional gap after a comma, compiled once.
const engine::Regex& QuadPatternWithGap();
/// The older pattern without the gap, compiled once.
const engine::Regex& QuadPattern();

/// Removes the pattern's tags from `source`. A width or offset written as a percentage counts in
/// hundredths of `fontSize`, so such a picture keeps its size relative to the text.
QuadMarkup ParseQuadMarkup(std::string_view source, const engine::Regex& pattern, float fontSize);
