#pragma once
// Rich-text mark-up of labels: <b>...</b>, <color=#rgb|#rgba|#rrggbb|#rrggbbaa>...</color>,
// <size=N>...</size> and link anchors <a href=NAME>...</a> (no style of their own), nested. A tag
// that is not one of these, is malformed, or closes a tag that is not open stays as plain
// characters. Tags are case-insensitive.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

/// How one UTF-16 unit of a label shows once its mark-up is read.
struct CharStyle {
  bool markup = false;  // part of a tag: laid out with no width and drawn as nothing
  bool bold = false;
  std::optional<Color> color;
  std::optional<int> size;  // font size from a size tag
};

/// One style per UTF-16 unit of `text`.
std::vector<CharStyle> ParseRichText(std::u16string_view text, bool baseBold);

/// Reads "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHtmlColor(std::u16string_view text);

}  // namespace engine
