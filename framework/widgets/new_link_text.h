#pragma once
// The link label the screens use: anchors written as <a href=NAME>TEXT</a> are drawn in the
// widget's link colour (or the colour of a "<color=#...>" tag that opens the link text) with an
// underline, and a tap on a link raises onHrefClick with its name. Hit boxes come from the text
// generator's per-unit and per-line records, so tags, spaces and line feeds inside a link (which
// have records but no quads) are covered the same as its glyphs.
#include <string>
#include <vector>

#include "framework/widgets/link_text_base.h"

namespace engine {
class TextGenerator;
}

class NewLinkText : public LinkTextBase {
 public:
  struct HrefInfo : HrefRecord {
    /// Index in the output text (UTF-16 units) of the link text's first unit.
    int charStartIndex = 0;
    /// Index of its last unit: charStartIndex + length - 1, below charStartIndex for an empty link.
    int charEndIndex = 0;
    /// The colour of this link's underline.
    engine::Color linkTextColor;
  };

  std::u16string GetOutputText(const std::string& source) override;
  /// The last unit of a line: before the next line's first, or the visible count on the last line.
  static int GetLineEndPosition(const engine::TextGenerator& generator, int line);

  const std::vector<HrefInfo>& hrefInfos() const { return m_HrefInfos; }

 protected:
  void BuildHrefBoxes(const engine::VertexHelper& vh) override;
  int HrefCount() const override { return static_cast<int>(m_HrefInfos.size()); }
  const HrefRecord& Href(int index) const override { return m_HrefInfos[static_cast<size_t>(index)]; }
  engine::Color UnderlineColor(int index) const override { return m_HrefInfos[static_cast<size_t>(index)].linkTextColor; }

 private:
  std::vector<HrefInfo> m_HrefInfos;
};
