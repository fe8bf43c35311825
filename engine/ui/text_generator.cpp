/*
 * Lays out UTF-16 text, with or without rich-text tags, as glyph quads plus one record per unit
 * and per line. Populate returns at once if text, settings and atlas layout are unchanged;
 * otherwise Generate runs a Layout through Measure, BreakLines and Emit, in that order, since each
 * reads what the one before stored. Coordinates are scaled pixels with y pointing up and the pivot
 * at the origin. Each UTF-16 unit keeps its slot throughout, so one index fits the text, the units
 * and the character records.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/utf.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"

namespace engine {
namespace {

// Glyph has width and can overflow a line, Space has width but never starts a wrap, LineFeed ends
// a line, and ZeroWidth takes no room and draws nothing.
enum class UnitKind { Glyph, Space, LineFeed, ZeroWidth };

// One per UTF-16 unit. Mark-up and the second half of a surrogate pair keep the ZeroWidth default.
// The glyph is not owned and must stay valid until Emit has run.
struct LaidUnit {
  UnitKind kind = UnitKind::ZeroWidth;
  char32_t codePoint = 0;
  int sizePx = 0;
  bool bold = false;
  const GlyphInfo* glyph = nullptr;
  int advance = 0;
  bool continuation = false;  // the second unit of a surrogate pair
  bool breakBefore = false;   // a line may start at this unit (CJK)
};

// Takes a joined code point, as the last range lies beyond what a single UTF-16 unit can hold.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A line feed belongs to the line it ends, and each line starts where the previous one stopped, so
// together the spans cover the whole text.
struct LineSpan {
  int start = 0, end = 0;  // units [start, end)
};

// Good for one run, as BreakLines appends to lines_ without clearing it. It holds a view of the
// text and a reference to the settings, so both must outlive it.
class Layout {
 public:
  Layout(std::u16string_view text, const TextGenerationSettings& s) : text_(text), s_(s) {
    scale_ = s.scaleFactor > 0 ? s.scaleFactor : 1.f;
    // Font size 14 at scale 1.5 becomes 21 pixels; the floor of 1 keeps tiny sizes from reaching
    // zero.
    basePx_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * scale_)));
    extents_ = s.generationExtents * scale_;
  }

  void Measure() {
    const bool baseBold = s_.fontStyle == FontStyle::Bold;
    styles_ = s_.richText ? ParseRichText(text_, baseBold) : std::vector<CharStyle>(text_.size(), CharStyle{false, baseBold, {}, {}});
    units_.resize(text_.size());
    Font& font = *s_.font;
    for (size_t i = 0; i < text_.size(); ++i) {
      LaidUnit& u = units_[i];
      const CharStyle& st = styles_[i];
      u.bold = st.bold;
      u.sizePx = st.size ? std::max(1, static_cast<int>(std::lround(static_cast<float>(*st.size) * scale_))) : basePx_;
      if (st.markup) continue;
      char32_t c = text_[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text_.size() && text_[i + 1] >= 0xDC00 && text_[i + 1] <= 0xDFFF) {
        // Joins the pair into one code point: D83D and DE00 give 10000 + F400 + 200 = 1F600 in
        // hex. The second unit is flagged now so that the next turn of the loop skips it.
        c = 0x10000 + ((c - 0xD800) << 10) + (text_[i + 1] - 0xDC00);
        units_[i + 1].continuation = true;
      } else if (u.continuation) {
        continue;
      }
      u.codePoint = c;
      if (c == U'\n') {
        u.kind = UnitKind::LineFeed;
      } else if (c == U' ') {
        u.kind = UnitKind::Space;
        u.glyph = &font.Glyph(c, u.sizePx, u.bold);
        u.advance = u.glyph->advance;
      } else if (c == U'\t') {
        u.kind = UnitKind::Glyph;
        // A tab is four spaces wide at any position. It has no glyph, but its kind lets it wrap
        // like a character.
        u.advance = 4 * font.Glyph(U' ', u.sizePx, u.bold).advance;
      } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
        // Other control characters and unpaired surrogates keep their slot but take no room.
        u.kind = UnitKind::ZeroWidth;
      } else {
        u.glyph = &font.Glyph(c, u.sizePx, u.bold);
        u.advance = u.glyph->advance;
        u.kind = u.advance > 0 ? UnitKind::Glyph : UnitKind::ZeroWidth;
        u.breakBefore = IsCjk(c);
      }
    }
  }

  // Gives 0 at the start of a line and on either side of a tab, where a glyph is missing.
  int Kern(const LaidUnit* previous, const LaidUnit& next) const {
    if (!previous || !previous->glyph || !next.glyph) return 0;
    return s_.font->Kerning(*previous->glyph, previous->codePoint, *next.glyph, next.codePoint);
  }

  bool HasWidth(const LaidUnit& u) const { return u.kind == UnitKind::Glyph || u.kind == UnitKind::Space; }

  /// Width of units [from, to) on one line, and the last unit with width.
  int Width(int from, int to, const LaidUnit** last) const {
    int x = 0;
    const LaidUnit* previous = nullptr;
    for (int i = from; i < to; ++i) {
      const LaidUnit& u = units_[static_cast<size_t>(i)];
      if (!HasWidth(u)) continue;
      x += Kern(previous, u) + u.advance;
      previous = &u;
    }
    if (last) *last = previous;
    return x;
  }

  // Greedy wrapping: units are added until one overflows, then the line is cut at lastBreak, the
  // index where the next line would start, or just before the overflowing unit if there is no such
  // place. With 10-pixel letters, a 5-pixel space and a limit of 40, "ab cd" overflows at d (45)
  // and is cut after the space.
  void BreakLines() {
    const bool wrap = s_.horizontalOverflow == HorizontalWrapMode::Wrap && extents_.x > 0;
    const float limit = extents_.x;
    const int n = static_cast<int>(units_.size());
    int lineStart = 0, x = 0, lastBreak = -1;
    bool hasContent = false;
    const LaidUnit* previous = nullptr;
    for (int i = 0; i < n; ++i) {
      const LaidUnit& u = units_[static_cast<size_t>(i)];
      if (u.kind == UnitKind::LineFeed) {
        lines_.push_back({lineStart, i + 1});
        lineStart = i + 1;
        x = 0;
        lastBreak = -1;
        hasContent = false;
        previous = nullptr;
        continue;
      }
      if (!HasWidth(u)) continue;
      if (u.breakBefore && hasContent) lastBreak = i;
      int kern = Kern(previous, u);
      // Spaces may hang over the edge. Requiring content first means a glyph wider than the limit
      // still gets a line instead of producing empty ones. The small margin absorbs float error.
      if (wrap && u.kind == UnitKind::Glyph && hasContent && static_cast<float>(x + kern + u.advance) > limit + 0.01f) {
        const int newStart = lastBreak > lineStart ? lastBreak : i;
        lines_.push_back({lineStart, newStart});
        lineStart = newStart;
        // Units between the break and i move to the new line, so their width is measured again.
        // This also resets previous, to null if i itself starts the line, which is why the kerning
        // is looked up once more.
        x = Width(newStart, i, &previous);
        hasContent = x > 0;
        lastBreak = -1;
        kern = Kern(previous, u);
      }
      x += kern + u.advance;
      previous = &u;
      if (u.kind == UnitKind::Glyph) hasContent = true;
      // The break lies after the space, so the space stays at the end of the old line.
      if (u.kind == UnitKind::Space || u.breakBefore) lastBreak = i + 1;
    }
    // Added even when empty: empty text has one line, and text ending in a line feed has an empty
    // last one.
    lines_.push_back({lineStart, n});
  }

  /// Width without the trailing spaces and line feed, for alignment and preferred sizes.
  int VisibleWidth(const LineSpan& line) const {
    int end = line.end;
    while (end > line.start) {
      const UnitKind k = units_[static_cast<size_t>(end - 1)].kind;
      // Zero-width units are trimmed too, so a closing tag does not shield the spaces before it.
      if (k != UnitKind::Space && k != UnitKind::LineFeed && k != UnitKind::ZeroWidth) break;
      --end;
    }
    return Width(line.start, end, nullptr);
  }

  void LineMetrics(const LineSpan& line, int& height, int& ascent) const {
    height = ascent = 0;
    bool any = false;
    for (int i = line.start; i < line.end; ++i) {
      const LaidUnit& u = units_[static_cast<size_t>(i)];
      // A line feed does count, so a blank line inside a size tag takes that size.
      if (styles_[static_cast<size_t>(i)].markup || u.continuation) continue;
      const FontMetrics m = s_.font->Metrics(u.sizePx, u.bold);
      height = std::max(height, m.lineHeight);
      ascent = std::max(ascent, m.ascent);
      any = true;
    }
    // Empty lines and lines of nothing but tags take the base font's height.
    if (!any) {
      const FontMetrics m = s_.font->Metrics(basePx_, s_.fontStyle == FontStyle::Bold);
      height = m.lineHeight;
      ascent = m.ascent;
    }
  }

  void Emit(std::vector<UIVertex>& verts, std::vector<UICharInfo>& chars, std::vector<UILineInfo>& lines,
            int& visibleCount, Rect& extents, float& textWidth, float& textHeight) {
    const size_t lineTotal = lines_.size();
    std::vector<int> heights(lineTotal), ascents(lineTotal);
    for (size_t k = 0; k < lineTotal; ++k) LineMetrics(lines_[k], heights[k], ascents[k]);
    auto advanceOf = [&](size_t k) { return static_cast<float>(heights[k]) * s_.lineSpacing; };

    // Lines shown: all, or those that fit the rect's height (the first always).
    size_t shown = lineTotal;
    const bool truncate = s_.verticalOverflow == VerticalWrapMode::Truncate && extents_.y > 0;
    float y = 0;
    for (size_t k = 0; k < lineTotal; ++k) {
      // With 20-pixel lines, spacing 1 and a height of 50, the second line ends at 40 and fits;
      // the third would end at 60, so two are shown.
      if (truncate && k > 0 && y + static_cast<float>(heights[k]) > extents_.y + 0.5f) {
        shown = k;
        break;
      }
      y += advanceOf(k);
    }
    float shownHeight = 0;
    // Spacing counts only between lines: two 20-pixel lines at spacing 1.5 take 30 + 20 = 50.
    for (size_t k = 0; k < shown; ++k) shownHeight += k + 1 < shown ? advanceOf(k) : static_cast<float>(heights[k]);
    visibleCount = shown < lineTotal ? lines_[shown].start : static_cast<int>(units_.size());

    extents = {-s_.pivot.x * extents_.x, -s_.pivot.y * extents_.y, extents_.x, extents_.y};
    const float rectTop = extents.yMax();
    // The anchor's share of the free height goes above the text: 40 pixels of text in a rect 100
    // high with its top at 50, middle aligned, starts at 50 - 60 * 0.5 = 20.
    const float top = rectTop - (extents_.y - shownHeight) * VerticalFractionFromTop(s_.textAnchor);
    const float hFraction = HorizontalFraction(s_.textAnchor);

    textWidth = 0;
    // Sums all lines, including truncated ones, so the reported height is what the text would
    // need.
    float totalHeight = 0;
    for (size_t k = 0; k < lineTotal; ++k) {
      totalHeight += k + 1 < lineTotal ? advanceOf(k) : static_cast<float>(heights[k]);
    }
    textHeight = totalHeight;

    // The extra record holds the cursor position behind the last unit.
    chars.assign(units_.size() + 1, UICharInfo{});
    lines.clear();
    verts.clear();
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Line tops and line starts are rounded and advances are integers, so the pen stays on whole
    // pixels.
    float lineTop = std::round(top);
    glm::vec2 pen(0);
    for (size_t k = 0; k < lineTotal; ++k) {
      const LineSpan& line = lines_[k];
      const int width = VisibleWidth(line);
      textWidth = std::max(textWidth, static_cast<float>(width));
      const float x0 = std::round(extents.x + (extents_.x - static_cast<float>(width)) * hFraction);
      const float baseline = lineTop - static_cast<float>(ascents[k]);
      lines.push_back({line.start, heights[k], lineTop, advanceOf(k) - static_cast<float>(heights[k])});
      pen = {x0, lineTop};
      const LaidUnit* previous = nullptr;
      int waiting = line.start;  // first zero-width unit still waiting for the next glyph's cursor
      auto settle = [&](int upTo) {
        for (; waiting < upTo; ++waiting) chars[static_cast<size_t>(waiting)].cursorPos = pen;
      };
      for (int i = line.start; i < line.end; ++i) {
        const LaidUnit& u = units_[static_cast<size_t>(i)];
        UICharInfo& info = chars[static_cast<size_t>(i)];
        if (u.continuation) {
          info.cursorPos = chars[static_cast<size_t>(i - 1)].cursorPos;
          waiting = i + 1;
          continue;
        }
        if (!HasWidth(u)) continue;
        pen.x += static_cast<float>(Kern(previous, u));
        previous = &u;
        settle(i);  // tags and the like sit where the character after them starts
        info.cursorPos = pen;
        info.charWidth = static_cast<float>(u.advance);
        waiting = i + 1;
        // Truncated lines still get line and character records; only their quads are left out.
        if (k < shown && u.kind == UnitKind::Glyph) AddQuad(verts, u, styles_[static_cast<size_t>(i)], pen.x, baseline, atlas);
        pen.x += static_cast<float>(u.advance);
      }
      // Trailing tags and the line feed sit at the end of the line.
      settle(line.end);
      if (k + 1 < lineTotal) lineTop = std::round(lineTop - advanceOf(k));
    }
    chars.back().cursorPos = pen;
  }

 private:
  // Adds four vertices even without a bitmap, then all at the pen, so that a tab has a quad as
  // HasQuad reports.
  void AddQuad(std::vector<UIVertex>& verts, const LaidUnit& u, const CharStyle& style, float penX, float baseline,
               const GlyphAtlas& atlas) const {
    Color c = s_.color;
    // A tag replaces the colour but its alpha is multiplied by the label's, so fading the label
    // fades tagged text too: 0.5 in both gives 0.25.
    if (style.color) c = {style.color->r, style.color->g, style.color->b, style.color->a * s_.color.a};
    const Color32 color = Color32::From(c);
    float l = penX, r = penX, t = baseline, b = baseline;
    glm::vec2 uvLow(0), uvHigh(0);
    if (u.glyph && u.glyph->hasBitmap) {
      l = penX + static_cast<float>(u.glyph->left);
      r = l + static_cast<float>(u.glyph->width);
      t = baseline + static_cast<float>(u.glyph->top);
      b = t - static_cast<float>(u.glyph->height);
      atlas.SlotUv(u.glyph->slot, uvLow, uvHigh);
    }
    verts.push_back(UIVertex::Simple({l, t, 0}, color, {uvLow.x, uvHigh.y}));
    verts.push_back(UIVertex::Simple({r, t, 0}, color, {uvHigh.x, uvHigh.y}));
    verts.push_back(UIVertex::Simple({r, b, 0}, color, {uvHigh.x, uvLow.y}));
    verts.push_back(UIVertex::Simple({l, b, 0}, color, {uvLow.x, uvLow.y}));
  }

  std::u16string_view text_;
  const TextGenerationSettings& s_;
  float scale_ = 1;
  int basePx_ = 1;
  glm::vec2 extents_{0};
  std::vector<CharStyle> styles_;
  std::vector<LaidUnit> units_;
  std::vector<LineSpan> lines_;
};

}  // namespace

void TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& settings) {
  Populate(Utf8ToUtf16(utf8), settings);
}

void TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
  const unsigned atlasNow = GlyphAtlas::Instance().layoutGeneration();
  if (valid_ && atlasGeneration_ == atlasNow && text == text_ && settings == settings_) return;
  text_.assign(text);
  settings_ = settings;
  Generate(text, settings);
  // Rasterising new glyphs may have grown the atlas mid-way: lay out again with final coordinates.
  if (GlyphAtlas::Instance().layoutGeneration() != atlasNow) Generate(text, settings);
  // Read again after generating, since the layout itself may have changed it; the older number
  // would make the next call lay out needlessly.
  atlasGeneration_ = GlyphAtlas::Instance().layoutGeneration();
  valid_ = true;
}

void TextGenerator::Generate(std::u16string_view text, const TextGenerationSettings& settings) {
  verts_.clear();
  characters_.assign(text.size() + 1, UICharInfo{});
  lines_.clear();
  visibleCount_ = 0;
  textWidth_ = textHeight_ = 0;
  // Without a font there is one empty line, default character records and no quads.
  if (!settings.font) {
    lines_.push_back({});
    return;
  }
  Layout layout(text, settings);
  layout.Measure();
  layout.BreakLines();
  layout.Emit(verts_, characters_, lines_, visibleCount_, rectExtents_, textWidth_, textHeight_);
}

bool TextGenerator::HasQuad(int index) const {
  // Units from visibleCount_ on were truncated and have character records but no quads.
  if (index < 0 || index >= visibleCount_ || index >= static_cast<int>(text_.size())) return false;
  return characters_[static_cast<size_t>(index)].charWidth > 0 && text_[static_cast<size_t>(index)] != u' ';
}

// Zero extents switch off wrapping and truncation, leaving the widest line. The query replaces
// this generator's stored layout.
float TextGenerator::GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.generationExtents = {0, 0};
  Populate(text, s);
  return textWidth_;
}

// Keeps the caller's width and wrap mode, since the height depends on where lines break; only the
// height limit is lifted.
float TextGenerator::GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.generationExtents.y = 0;
  Populate(text, s);
  return textHeight_;
}

}  // namespace engine
