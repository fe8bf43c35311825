#pragma once
// Lays out a label's text and gives its glyph quads and records. Every record is indexed by the
// UTF-16 unit of the text as given, mark-up included (see docs/ui-text.md for the whole model):
//   - characters(): one record per unit plus one after the last; cursorPos is where the unit
//     starts on its line (x at the pen, y at the line's top) and charWidth its advance. Mark-up,
//     line feeds and the second unit of a surrogate pair have width 0.
//   - lines(): the first unit of each line, its height and the y of its top.
//   - verts(): four vertices (top-left, top-right, bottom-right, bottom-left) for each unit whose
//     advance is above 0 and that is not a space (U+0020), on a line that is shown, in text order.
// Positions are in generator pixels (units times scaleFactor) relative to the rect's pivot, y up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/rect_math.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Font;
class Texture;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  Color color = Color::White();
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  /// Generator pixels per unit (the canvas scale factor): fonts rasterise at fontSize times this.
  float scaleFactor = 1;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Truncate drops lines below the rect, but always shows the first one.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// The rect's size in units; 0 along an axis means unbounded (no wrapping, no truncation).
  glm::vec2 generationExtents{0};
  glm::vec2 pivot{0.5f};
  bool operator==(const TextGenerationSettings&) const = default;
};

/// Where one UTF-16 unit starts on its line and its advance.
struct UICharInfo {
  glm::vec2 cursorPos{0};
  float charWidth = 0;
};

/// One laid-out line: its first unit, its height and the y of its top.
struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0;
  /// Extra space below the line from the line spacing.
  float leading = 0;
};

class TextGenerator {
 public:
  /// Lays out `text`; the same text and settings as last time keep the last result.
  void Populate(std::u16string_view text, const TextGenerationSettings& settings);
  void Populate(std::string_view utf8, const TextGenerationSettings& settings);
  /// Width and height of the laid-out text in generator pixels (trailing spaces not counted).
  float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings);

  /// The text last laid out, as given (mark-up included): what every record is indexed by.
  const std::u16string& text() const { return text_; }
  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  /// Units on the lines that are shown.
  int characterCountVisible() const { return visibleCount_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  /// Whether unit `index` of the text has a quad in verts(): an advance above 0, not a space, on
  /// a shown line.
  bool HasQuad(int index) const;
  /// The generation rect in generator pixels.
  const Rect& rectExtents() const { return rectExtents_; }
  float textWidth() const { return textWidth_; }
  float textHeight() const { return textHeight_; }
  /// Forgets the cached result, so the next Populate lays out again.
  void Invalidate() { valid_ = false; }
  /// The glyph atlas layout the quads' texture coordinates were made for.
  unsigned atlasGeneration() const { return atlasGeneration_; }

 private:
  void Generate(std::u16string_view text, const TextGenerationSettings& settings);

  std::u16string text_;
  TextGenerationSettings settings_;
  bool valid_ = false;
  unsigned atlasGeneration_ = 0;
  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int visibleCount_ = 0;
  Rect rectExtents_;
  float textWidth_ = 0, textHeight_ = 0;
};

}  // namespace engine
