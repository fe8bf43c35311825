/*
 * Builds link boxes from the generator's character and line records instead of the mesh.
 * GetOutputText creates the records in text order with empty box lists, and BuildHrefBoxes relies
 * on both: it walks lines and links forward together and only appends boxes.
 */
#include "framework/widgets/new_link_text.h"

#include <algorithm>

#include "engine/ui/rect_math.h"
#include "engine/ui/text_generator.h"

std::u16string NewLinkText::GetOutputText(const std::string& source) {
  return ConvertLinks(source, true, m_HrefInfos, [](HrefInfo& info, const LinkAnchor& a) { info.linkTextColor = a.color; });
}

int NewLinkText::GetLineEndPosition(const engine::TextGenerator& generator, int line) {
  line = std::max(line, 0);
  if (line + 1 >= generator.lineCount()) return generator.characterCountVisible();
  return generator.lines()[static_cast<size_t>(line) + 1].startCharIdx - 1;
}

void NewLinkText::BuildHrefBoxes(const engine::VertexHelper& /*vh*/) {
  const engine::TextGenerator& generator = cachedTextGenerator();
  const auto& chars = generator.characters();
  // On the last line e is the visible count itself, one past the last index, and this bound keeps
  // the walk from reading there.
  const int visible = std::min(generator.characterCountVisible(), generator.characterCount());
  const float p = pixelsPerUnit();
  size_t k = 0;
  // An empty link has no unit to open or close a box on: it gets none and the walk passes it.
  const auto skipEmpty = [&] {
    while (k < m_HrefInfos.size() && m_HrefInfos[k].charEndIndex < m_HrefInfos[k].charStartIndex) ++k;
  };
  glm::vec2 lo{0}, hi{0};
  for (int line = 0; line < generator.lineCount(); ++line) {
    const int s = generator.lines()[static_cast<size_t>(line)].startCharIdx;
    const int e = GetLineEndPosition(generator, line);
    const float h = static_cast<float>(generator.lines()[static_cast<size_t>(line)].height);
    if (e < s) continue;
    bool open = false;
    for (int c = s; c <= e && c < visible; ++c) {
      skipEmpty();
      if (k >= m_HrefInfos.size()) break;
      HrefInfo& r = m_HrefInfos[k];
      const engine::UICharInfo& ch = chars[static_cast<size_t>(c)];
      const glm::vec2 cursor = ch.cursorPos / p;
      if (c == r.charStartIndex || (c == s && r.charStartIndex < s)) {
        lo = hi = cursor;
        open = true;
      }
      if (open && (c == e || c == r.charEndIndex)) {
        // Generator values are divided by p to bring them into the label's local units.
        const glm::vec2 corner{cursor.x + ch.charWidth / p, cursor.y - h / p};
        r.boxes.push_back(engine::RectFromMinMax(glm::min(lo, corner), glm::max(hi, corner)));
      }
      if (c == r.charEndIndex) {
        open = false;
        ++k;
      }
    }
  }
}
