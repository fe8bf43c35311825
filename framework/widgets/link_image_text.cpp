/*
 * Parses the quad tags out of the label's text, records which glyph follows each tag, and lets the
 * base class build the mesh from the tagless text. The mesh is then edited from left to right:
 * each picture is placed at its glyph and the glyphs behind it are pushed aside by the widths so
 * far. Records, offsets and pooled pictures share one index per tag.
 */
#include "framework/widgets/link_image_text.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "framework/widgets/glyph_mesh.h"

namespace {

engine::RectTransform* RectOf(engine::Image* picture) { return picture ? picture->rectTransform() : nullptr; }

void MovePicture(engine::Image* picture, glm::vec2 to) {
  if (engine::RectTransform* rect = RectOf(picture)) rect->SetAnchoredPosition(to);
}

}  // namespace

std::string LinkImageText::GetFinalText(const std::string& source) const {
  return ParseQuadMarkup(source, QuadPattern(), static_cast<float>(fontSize())).text;
}

// Turns a text position into a glyph number: for "ab c" and end 4 the result is 3, as the space
// has no quad.
int LinkImageText::GlyphsBefore(size_t end) const {
  // Mark-up gets no quad from the generator, so it is not counted either.
  const std::vector<engine::CharStyle> styles =
      supportRichText() ? engine::ParseRichText(output16_, fontStyle() == engine::FontStyle::Bold) : std::vector<engine::CharStyle>{};
  int glyphs = 0;
  for (size_t i = 0; i < std::min(end, output16_.size()); ++i) {
    const char16_t c = output16_[i];
    if (c != u' ' && c != u'\n' && !(i < styles.size() && styles[i].markup)) ++glyphs;
  }
  return glyphs;
}

void LinkImageText::UpdateQuadImage() {
  m_ImagesVertexIndex.clear();
  offset.clear();
  m_ImagesPool.Tidy(*this);
  QuadMarkup markup = ParseQuadMarkup(text(), QuadPattern(), static_cast<float>(fontSize()));
  output16_ = std::move(markup.text16);
  size_t previous = 0;
  for (size_t i = 0; i < markup.tags.size(); ++i) {
    const QuadTag& tag = markup.tags[i];
    // The position in the tagless text of the first unit after the tag.
    const size_t at = static_cast<size_t>(tag.preCharIndex + 1);
    const bool lineBefore = std::find(output16_.begin() + static_cast<std::ptrdiff_t>(previous),
                                      output16_.begin() + static_cast<std::ptrdiff_t>(at), u'\n') !=
                            output16_.begin() + static_cast<std::ptrdiff_t>(at);
    // With 5 glyphs before the tag this is vertex 23, the bottom-left corner of glyph 5.
    m_ImagesVertexIndex.push_back({4 * GlyphsBefore(at) + 3, lineBefore});
    offset.push_back(tag.verticalOffset);
    m_ImagesPool.Show(i, tag, *this, funLoadSprite, placeHolder);
    previous = at;
  }
  // Pictures left over from a text with more tags are hidden.
  m_ImagesPool.HideFrom(markup.tags.size());
}

void LinkImageText::SetVerticesDirty() {
  Text::SetVerticesDirty();
  // A label that is off (or still being built from a template) catches up when it is enabled.
  if (IsActive()) UpdateQuadImage();
}

void LinkImageText::Awake() {
  // The remainder is the horizontal column: 0 is left, 1 centre and 2 right.
  const int horizontal = static_cast<int>(alignment()) % 3;
  if (horizontal == 0) alignmentInt = 1;
  if (horizontal == 2) alignmentInt = 2;
}

void LinkImageText::OnPopulateMesh(engine::VertexHelper& vh) {
  // Must come before the base call, which draws output16_ through TextToDraw.
  UpdateQuadImage();
  Text::OnPopulateMesh(vh);
  const int vertexCount = vh.currentVertCount();
  const size_t lineFeed = output16_.find(u'\n');
  // The first line feed as a glyph number, so that pushing stops at the next line's first glyph.
  const int nextLineGlyph = lineFeed == std::u16string::npos ? -1 : GlyphsBefore(lineFeed);
  float total = 0;
  const size_t count = m_ImagesVertexIndex.size();
  for (size_t i = 0; i < count; ++i) {
    const ImageInfo& record = m_ImagesVertexIndex[i];
    engine::Image* picture = m_ImagesPool.at(i);
    const glm::vec2 size = PictureSize(picture);
    if (record.vIndex < vertexCount) {
      // A line feed before the tag restarts the sum, since earlier pictures pushed another line.
      const float base = record.lineBefore ? 0 : total;
      const glm::vec3 corner = VertexPosition(vh, record.vIndex);
      MovePicture(picture, {offset_X + base + corner.x + size.x / 2, corner.y + size.y / 2 + offset[i]});
      // Pictures 30 and 20 wide on one line push the first run by 30 and the second by 50.
      total = base + size.x;
      const int from = (record.vIndex - 3) / 4;
      // The run ends before the next tag's glyph, so the next picture still reads an unmoved
      // corner. Two adjacent tags share a glyph, which makes the first run empty.
      const int to = i + 1 < count ? (m_ImagesVertexIndex[i + 1].vIndex - 3) / 4 : vertexCount / 4;
      for (int g = from; g < to; ++g) {
        if (supportNextLine && from < nextLineGlyph && nextLineGlyph <= g) break;
        MoveGlyph(vh, g, total);
      }
    } else if (vertexCount > 0) {
      // The tag ends the text (or its glyph was cut off): the picture follows the last glyph.
      const glm::vec3 corner = VertexPosition(vh, vertexCount - 2);
      // The corner is the last glyph's bottom-right vertex, already pushed, and the picture stands
      // 2 units beyond it.
      MovePicture(picture, {offset_X + total + corner.x + size.x / 2 + 2, corner.y + size.y / 2 + offset[i]});
    }
  }
  if (alignmentUse && alignmentInt != 0) return;
  for (int g = 0; g < vertexCount / 4; ++g) MoveGlyph(vh, g, -total / 2);
  for (size_t i = 0; i < count; ++i) {
    // Pictures move back by the same half as the glyphs, 25 for a total of 50, so they stay in
    // their gaps.
    if (engine::RectTransform* rect = RectOf(m_ImagesPool.at(i))) rect->SetAnchoredPosition(rect->anchoredPosition() - glm::vec2(total / 2, 0));
  }
}

void LinkImageText::OnDestroy() {
  Text::OnDestroy();
  m_ImagesPool.Release();
}
