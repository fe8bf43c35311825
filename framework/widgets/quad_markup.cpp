/*
 * Splits a source text into plain text and a list of tags in one pass from left to right. The
 * caller picks one of two patterns whose first three capture groups have the same order, so
 * ParseQuadMarkup reads both alike. Copying works on UTF-8 bytes, while tag positions are counted
 * in UTF-16 units.
 */
#include "framework/widgets/quad_markup.h"

#include <charconv>

#include "engine/base/utf.h"

namespace {

constexpr const char* kWithGap =
    R"re(<quad name="(.+?)" width=(\d*\.?\d+%?) offset=(\-?\d*\.?\d+%?),?(\-?\d*\.?\d+)?></quad>)re";
constexpr const char* kWithoutGap = R"re(<quad name="(.+?)" width=(\d*\.?\d+%?) offset=(\-?\d*\.?\d+%?)></quad>)re";

/// A number the pattern admitted; a trailing "%" makes it hundredths of the font size.
float ReadNumber(const std::string& text, float fontSize) {
  float value = 0;
  // Reading stops at the first character that is not part of the number, so "50%" gives 50, which
  // at font size 30 becomes 15.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && text.back() == '%' ? value * fontSize / 100.f : value;
}

}  // namespace

// The patterns are constants: that they compile is checked by the tests.
const engine::Regex& QuadPatternWithGap() {
  static const engine::Regex pattern = *engine::Regex::Compile(kWithGap, {.singleLine = true});
  return pattern;
}

const engine::Regex& QuadPattern() {
  static const engine::Regex pattern = *engine::Regex::Compile(kWithoutGap, {.singleLine = true});
  return pattern;
}

QuadMarkup ParseQuadMarkup(std::string_view source, const engine::Regex& pattern, float fontSize) {
  QuadMarkup markup;
  size_t copied = 0;
  size_t units = 0;
  for (const engine::RegexMatch& match : pattern.Matches(source)) {
    const std::string_view before = source.substr(copied, match.position - copied);
    markup.text.append(before);
    // Counts only text between tags, so the sum is an offset into text16; a surrogate pair adds
    // two.
    units += engine::Utf8ToUtf16(before).size();
    copied = match.position + match.length;
    QuadTag tag;
    tag.name = match.groups[1].value;
    tag.width = ReadNumber(match.groups[2].value, fontSize);
    tag.verticalOffset = ReadNumber(match.groups[3].value, fontSize);
    // The older pattern ends at group 3, and in the newer one group 4 may be unmatched; the gap
    // then stays 0.
    if (match.groups.size() > 4 && match.groups[4].matched) tag.gap = ReadNumber(match.groups[4].value, fontSize);
    // In "ab<quad ...>c" units is 2 here, so the tag gets index 1, the "b". Adjacent tags share an
    // index.
    tag.preCharIndex = static_cast<int>(units) - 1;
    markup.tags.push_back(std::move(tag));
  }
  markup.text.append(source.substr(copied));
  markup.text16 = engine::Utf8ToUtf16(markup.text);
  return markup;
}
