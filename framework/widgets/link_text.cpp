/*
 * Finds each link's hit boxes from the glyph quads in the finished mesh. GetOutputText rebuilds
 * the records with their unit ranges, and BuildHrefBoxes later turns those ranges into vertex
 * ranges at four vertices per quad. It then grows a rectangle over the vertices of each range.
 */
#include "framework/widgets/link_text.h"

#include <algorithm>

#include "engine/ui/rect_math.h"
#include "engine/ui/text_generator.h"

std::u16string LinkText::GetOutputText(const std::string& source) {
  return ConvertLinks(source, false, m_HrefInfos, [](HrefInfo&, const LinkAnchor&) {});
}

void LinkText::BuildHrefBoxes(const engine::VertexHelper& vh) {
  // quadsBefore[i]: quads of the units before unit i (the generator's rule for which units get one).
  const engine::TextGenerator& generator = cachedTextGenerator();
  const std::u16string drawn = TextToDraw();
  const int units = std::min(static_cast<int>(drawn.size()), generator.characterCount());
  // Running count with one extra slot, so the unit after the last can be asked for too. In "a bc"
  // the counts are 0,1,1,2,3; a link on "bc" (units 2 to 3) gets startIndex 4 * 1 = 4 and endIndex
  // 4 * 3 - 1 = 11.
  std::vector<int> quadsBefore(static_cast<size_t>(units) + 1, 0);
  for (int i = 0; i < units; ++i) {
    const bool quad = generator.characters()[static_cast<size_t>(i)].charWidth > 0 && drawn[static_cast<size_t>(i)] != u' ' &&
                      i < generator.characterCountVisible();
    quadsBefore[static_cast<size_t>(i) + 1] = quadsBefore[static_cast<size_t>(i)] + (quad ? 1 : 0);
  }
  const auto quadsBeforeUnit = [&](int unit) { return quadsBefore[static_cast<size_t>(std::clamp(unit, 0, units))]; };

  const int vertexCount = vh.currentVertCount();
  engine::UIVertex v;
  for (HrefInfo& r : m_HrefInfos) {
    r.boxes.clear();
    r.startIndex = 4 * quadsBeforeUnit(r.charStartIndex);
    r.endIndex = 4 * quadsBeforeUnit(r.charEndIndex + 1) - 1;
    // Such a link keeps an empty box list, so it takes no taps and gets no underline.
    if (r.endIndex < r.startIndex || r.startIndex >= vertexCount) continue;
    vh.PopulateUIVertex(v, r.startIndex);
    glm::vec2 lo{v.position}, hi{v.position};
    for (int i = r.startIndex; i < r.endIndex && i < vertexCount; ++i) {
      vh.PopulateUIVertex(v, i);
      const glm::vec2 pos{v.position};
      if (pos.x < lo.x) {
        // Left of the box: the link went on to a new line.
        r.boxes.push_back(engine::RectFromMinMax(lo, hi));
        lo = hi = pos;
      } else {
        lo = glm::min(lo, pos);
        hi = glm::max(hi, pos);
      }
    }
    r.boxes.push_back(engine::RectFromMinMax(lo, hi));
  }
}
