/*
 * Lays out a label without its quad tags, then opens gaps in the finished mesh and puts child
 * images into them. GetFinalText must run first: it fills the records, the gaps, the vertical
 * offsets and the picture pool, all sharing one index per tag, and stores the text to be drawn.
 * The mesh build then assigns records to lines, places pictures while pushing glyphs right, and
 * finally shifts whole lines to restore the alignment. Glyph numbers count only visible glyphs,
 * since only those have quads.
 */
#include "framework/widgets/new_link_image_text.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "framework/widgets/glyph_mesh.h"

namespace {

// A pool slot may hold no picture: it then reads as the origin, and SetPicturePosition ignores it.
glm::vec2 PicturePosition(const engine::Image* picture) {
  return picture ? glm::vec2(picture->transform()->localPosition()) : glm::vec2(0);
}

void SetPicturePosition(engine::Image* picture, glm::vec2 position) {
  if (picture) picture->transform()->SetLocalPosition(glm::vec3(position, 0));
}

}  // namespace

int NewLinkImageText::alignmentInt() const { return static_cast<int>(alignment()) % 3; }

QuadMarkup NewLinkImageText::Parse(const std::string& source) const {
  return ParseQuadMarkup(source, QuadPatternWithGap(), static_cast<float>(fontSize()));
}

std::string NewLinkImageText::GetFinalText(const std::string& source) {
  m_ImagesVertexIndex.clear();
  offset.clear();
  offset2.clear();
  m_ImagesPool.Tidy(*this);
  QuadMarkup markup = Parse(source);
  for (size_t i = 0; i < markup.tags.size(); ++i) {
    const QuadTag& tag = markup.tags[i];
    // charIndex can serve as an index even when the tag opens the text; preCharIndex keeps the -1
    // that tells PlacePictures to hang the picture on the left.
    m_ImagesVertexIndex.push_back({.preCharIndex = tag.preCharIndex, .charIndex = std::max(0, tag.preCharIndex)});
    offset.push_back(tag.verticalOffset);
    offset2.push_back(tag.gap);
    m_ImagesPool.Show(i, tag, *this, funLoadSprite, placeHolder);
  }
  // Pictures left over from a longer earlier text are hidden here.
  m_ImagesPool.HideFrom(markup.tags.size());
  output16_ = std::move(markup.text16);
  return std::move(markup.text);
}

void NewLinkImageText::SetVerticesDirty() {
  Text::SetVerticesDirty();
  // A label that is off (or still being built from a template) catches up when it is enabled.
  if (IsActive()) GetFinalText(text());
}

int NewLinkImageText::GetLineEndPosition(const engine::TextGenerator& generator, int line) {
  line = std::max(line, 0);
  if (line + 1 >= generator.lineCount()) return generator.characterCountVisible();
  return generator.lines()[static_cast<size_t>(line) + 1].startCharIdx;
}

void NewLinkImageText::MoveVetex(engine::VertexHelper& mesh, int vIndex, float offsetX) { MoveGlyph(mesh, vIndex, offsetX); }

bool NewLinkImageText::IsVisibleGlyph(const engine::TextGenerator& generator, int index) const {
  const auto& characters = generator.characters();
  return index >= 0 && static_cast<size_t>(index) < characters.size() && static_cast<size_t>(index) < output16_.size() &&
         output16_[static_cast<size_t>(index)] != u' ' && characters[static_cast<size_t>(index)].charWidth > 0;
}

void NewLinkImageText::OnPopulateMesh(engine::VertexHelper& vh) {
  // Refreshes output16_, which the base call reads through TextToDraw, and the records used after
  // it.
  GetFinalText(text());
  Text::OnPopulateMesh(vh);
  if (vh.currentVertCount() == 0) return;
  const engine::TextGenerator& generator = cachedTextGenerator();
  AssignLines(generator);
  PlacePictures(vh, generator);
  for (const LineInfo& group : lineGroups) {
    for (int i = group.imgStartIndex; i <= group.imgEndIndex; ++i) MovePicture(static_cast<size_t>(i), {offset_X, 0});
  }
  if (!alignmentNotUse) CorrectAlignment(vh);
}

void NewLinkImageText::AssignLines(const engine::TextGenerator& generator) {
  int glyph = -1;
  size_t next = 0;
  for (int line = 0; line < generator.lineCount(); ++line) {
    const int end = GetLineEndPosition(generator, line);
    const int before = glyph;
    for (int c = generator.lines()[static_cast<size_t>(line)].startCharIdx; c < end; ++c) {
      if (IsVisibleGlyph(generator, c)) ++glyph;
    }
    // Records are in text order, so next only moves forward. One beyond the last line's end keeps
    // its default line and glyph range.
    for (; next < m_ImagesVertexIndex.size() && m_ImagesVertexIndex[next].charIndex < end; ++next) {
      m_ImagesVertexIndex[next].lineIndex = line;
      m_ImagesVertexIndex[next].vStartIndex = before + 1;
      m_ImagesVertexIndex[next].vEndIndex = glyph;
    }
  }
}

void NewLinkImageText::PlacePictures(engine::VertexHelper& vh, const engine::TextGenerator& generator) {
  lineGroups.clear();
  const int characterCount = generator.characterCount();
  int currentLine = -1;
  int lastPlaced = -1;
  int groupStart = 0;
  // cursor is the next character to visit and glyph the last visible glyph passed; both run on
  // across pictures and lines, so no glyph is counted twice. shift and hang start again on each
  // line.
  int cursor = 0;
  int glyph = -1;
  float shift = 0;
  float hang = 0;
  const int count = static_cast<int>(m_ImagesVertexIndex.size());
  for (int j = 0; j < count; ++j) {
    const ImageInfo& record = m_ImagesVertexIndex[static_cast<size_t>(j)];
    engine::Image* picture = m_ImagesPool.at(static_cast<size_t>(j));
    const glm::vec2 size = PictureSize(picture);
    const float gap = offset2[static_cast<size_t>(j)];
    const float lift = offset[static_cast<size_t>(j)];
    if (record.lineIndex != currentLine) {
      if (groupStart < j) {
        lineGroups.push_back({shift, hang, groupStart, j - 1});
        groupStart = j;
      }
      currentLine = record.lineIndex;
      shift = 0;
      hang = 0;
    }
    if (record.charIndex != lastPlaced) {
      for (; cursor <= record.charIndex && cursor < characterCount; ++cursor) {
        if (!IsVisibleGlyph(generator, cursor)) continue;
        ++glyph;
        // Only the anchor character is moved here. The glyphs before it on this line were already
        // moved by the loop that ends the previous picture's turn, which stops short of this
        // character.
        if (cursor == record.charIndex && shift > 0) MoveVetex(vh, glyph, shift);
      }
    }
    // If no visible glyph has been passed yet, glyph 0 is used so that the vertex index cannot be
    // negative.
    glyph = std::max(glyph, 0);
    // A picture that opens the text goes left of the first glyph and pushes nothing, so its width
    // is kept in hang for CorrectAlignment rather than in shift.
    if (record.preCharIndex == -1) {
      const glm::vec3 corner = VertexPosition(vh, 4 * glyph + 3);
      SetPicturePosition(picture, {corner.x - size.x / 2 - gap, corner.y + size.y / 2 + lift});
      hang -= size.x + gap;
      shift = 0;
      lastPlaced = record.charIndex;
    } else if (record.charIndex == lastPlaced) {
      const engine::Image* previous = m_ImagesPool.at(static_cast<size_t>(j - 1));
      const glm::vec2 at = PicturePosition(previous);
      const glm::vec2 previousSize = PictureSize(previous);
      // Stands beside the picture before it: centre 100, width 20, own width 10 and gap 2 give 100
      // + 10 + 5 + 2 = 117. The y term lines up the lower edges before adding the lift.
      SetPicturePosition(picture, {at.x + previousSize.x / 2 + size.x / 2 + gap,
                                   at.y - previousSize.y / 2 + size.y / 2 + lift});
      shift += size.x + gap;
    } else {
      const glm::vec3 corner = VertexPosition(vh, 4 * glyph + 2);
      SetPicturePosition(picture, {corner.x + size.x / 2 + gap, corner.y + size.y / 2 + lift});
      lastPlaced = record.charIndex;
      shift += size.x + gap;
    }
    // A picture whose glyph was cut off with its line has nowhere to stand.
    if (picture && !HasGlyph(vh, glyph)) picture->SetEnabled(false);

    // Take "abc" with a picture of width 20 after "a" and one of width 10 after "b", both with gap
    // 2. The first turn stops before "b", the second moves "b" by 22 and this loop moves "c" by
    // 34.
    int limit = std::min(GetLineEndPosition(generator, record.lineIndex), characterCount);
    if (j + 1 < count) limit = std::min(limit, m_ImagesVertexIndex[static_cast<size_t>(j) + 1].charIndex);
    for (; cursor < limit; ++cursor) {
      if (IsVisibleGlyph(generator, cursor)) MoveVetex(vh, ++glyph, shift);
    }
  }
  if (groupStart < count) lineGroups.push_back({shift, hang, groupStart, count - 1});
}

void NewLinkImageText::CorrectAlignment(engine::VertexHelper& vh) {
  // 0 for left, -0.5 for centre, -1 for right. A centred line pushed by 34 goes back 17, a
  // right-aligned one the full 34 and a left-aligned one stays.
  const float k = -static_cast<float>(alignmentInt()) / 2;
  for (const LineInfo& group : lineGroups) {
    float by = k * group.offset + (k + 1) * leftWidthOffset;
    // reverseOffset is negative, so this moves the line right: with 22 hung on the left, by 22
    // when left-aligned, 11 when centred and 0 when right-aligned.
    if (group.reverseOffset < 0) by -= (k + 1) * group.reverseOffset;
    const ImageInfo& first = m_ImagesVertexIndex[static_cast<size_t>(group.imgStartIndex)];
    for (int g = first.vStartIndex; g <= first.vEndIndex; ++g) MoveVetex(vh, g, by);
    for (int i = group.imgStartIndex; i <= group.imgEndIndex; ++i) MovePicture(static_cast<size_t>(i), {by, 0});
  }
}

void NewLinkImageText::MovePicture(size_t index, glm::vec2 by) const {
  engine::Image* picture = m_ImagesPool.at(index);
  SetPicturePosition(picture, PicturePosition(picture) + by);
}

float NewLinkImageText::preferredWidth() const {
  // Parses afresh instead of calling GetFinalText, so measuring leaves the records and pictures
  // untouched.
  const QuadMarkup markup = Parse(text());
  float width = cachedTextGeneratorForLayout().GetPreferredWidth(markup.text16, GetGenerationSettings({0, 0})) / pixelsPerUnit();
  for (const QuadTag& tag : markup.tags) width += tag.width + tag.gap;
  return width + leftWidthOffset;
}

void NewLinkImageText::OnDestroy() {
  Text::OnDestroy();
  m_ImagesPool.Release();
}
