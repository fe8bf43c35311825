/*
 * Turns a label's mark-up into one style per UTF-16 unit in a single left-to-right scan. Open tags
 * sit on a stack whose top entry gives the style for the next units, and the base style applies
 * when the stack is empty. Tag characters keep their slots and are flagged as markup, so indices
 * into the styles match indices into the text.
 */
#include "engine/ui/rich_text.h"

#include <string>

namespace engine {
namespace {

enum class TagKind { Bold, Color, Size, Link };

// The style is cumulative: it holds the enclosing tags' settings too, so reading the top of the
// stack is enough.
struct OpenTag {
  TagKind kind;
  CharStyle style;  // the style inside the tag
};

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::optional<int> ParseSize(std::u16string_view v) {
  // Four digits at most keeps the value within 9999, so the sum below cannot overflow.
  if (v.empty() || v.size() > 4) return std::nullopt;
  int n = 0;
  for (char16_t c : v) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  if (n <= 0) return std::nullopt;
  return n;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::u16string_view text) {
  if (text.empty() || text[0] != u'#') return std::nullopt;
  const std::u16string_view hex = text.substr(1);
  int digits[8];
  // Must come before the loop, since it also bounds the writes into the eight digits.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  for (size_t i = 0; i < hex.size(); ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Alpha stays 255 when the text gives only three channels.
  int ch[4] = {255, 255, 255, 255};
  const bool shortForm = hex.size() <= 4;
  const size_t channels = shortForm ? hex.size() : hex.size() / 2;
  for (size_t c = 0; c < channels; ++c) {
    // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88 in the long
    // form, 8 * 16 + 8.
    ch[c] = shortForm ? digits[c] * 17 : digits[c * 2] * 16 + digits[c * 2 + 1];
  }
  return Color::Bytes(ch[0], ch[1], ch[2], ch[3]);
}

std::vector<CharStyle> ParseRichText(std::u16string_view text, bool baseBold) {
  CharStyle base;
  base.bold = baseBold;
  std::vector<CharStyle> styles(text.size(), base);
  std::vector<OpenTag> open;
  auto current = [&]() -> const CharStyle& { return open.empty() ? base : open.back().style; };

  size_t i = 0;
  while (i < text.size()) {
    styles[i] = current();
    if (text[i] != u'<') {
      ++i;
      continue;
    }
    const size_t end = text.find(u'>', i + 1);
    if (end == std::u16string_view::npos) {
      ++i;
      continue;
    }
    const std::u16string_view body = text.substr(i + 1, end - i - 1);
    bool recognised = false;
    if (!body.empty() && body[0] == u'/') {
      const std::u16string_view name = body.substr(1);
      std::optional<TagKind> kind;
      if (EqualsIgnoreCase(name, u"b")) kind = TagKind::Bold;
      if (EqualsIgnoreCase(name, u"color")) kind = TagKind::Color;
      if (EqualsIgnoreCase(name, u"size")) kind = TagKind::Size;
      if (EqualsIgnoreCase(name, u"a")) kind = TagKind::Link;
      if (kind) {
        // Closes the innermost open tag of that kind; a stray closing tag is plain text.
        for (size_t k = open.size(); k-- > 0;) {
          // The search runs from the top of the stack down, so tags of other kinds opened later
          // are skipped and stay open.
          if (open[k].kind != *kind) continue;
          open.erase(open.begin() + static_cast<long>(k));
          // Tags opened inside keep their own settings on top of what is left.
          for (size_t j = k; j < open.size(); ++j) {
            // Each style is rebuilt from the one below it, bottom up, to drop what the closed tag
            // contributed. In <color=#f00><b>x</color>y the bold entry moves to index 0 and
            // restarts from the base, so y is bold without the red.
            CharStyle s = j == 0 ? base : open[j - 1].style;
            const CharStyle& own = open[j].style;
            if (open[j].kind == TagKind::Bold) s.bold = true;
            if (open[j].kind == TagKind::Color) s.color = own.color;
            if (open[j].kind == TagKind::Size) s.size = own.size;
            open[j].style = s;
          }
          recognised = true;
          break;
        }
      }
    } else if (EqualsIgnoreCase(body, u"b")) {
      CharStyle s = current();
      s.bold = true;
      open.push_back({TagKind::Bold, s});
      recognised = true;
    } else if (body.size() > 6 && EqualsIgnoreCase(body.substr(0, 6), u"color=")) {
      if (std::optional<Color> c = ParseHtmlColor(body.substr(6))) {
        CharStyle s = current();
        s.color = c;
        open.push_back({TagKind::Color, s});
        recognised = true;
      }
    } else if (body.size() > 7 && EqualsIgnoreCase(body.substr(0, 7), u"a href=")) {
      // A link's anchor changes no style; link labels draw the link themselves.
      open.push_back({TagKind::Link, current()});
      recognised = true;
    } else if (body.size() > 5 && EqualsIgnoreCase(body.substr(0, 5), u"size=")) {
      if (std::optional<int> n = ParseSize(body.substr(5))) {
        CharStyle s = current();
        s.size = n;
        open.push_back({TagKind::Size, s});
        recognised = true;
      }
    }
    if (!recognised) {
      // Only the bracket is passed over, so a tag may still start before the same closing bracket:
      // in <<b> the first try reads "<b" and fails, the second reads "b" and opens bold.
      ++i;
      continue;
    }
    // Runs after the stack has changed, so an opening tag's units carry the style inside it and a
    // closing tag's units the style that follows.
    for (size_t k = i; k <= end; ++k) {
      styles[k] = current();
      styles[k].markup = true;
    }
    i = end + 1;
  }
  return styles;
}

}  // namespace engine
