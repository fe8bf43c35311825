#pragma once
// The older link label, kept for view templates that carry it: the same mark-up and taps as
// NewLinkText, but every link is drawn in the widget's colour (no inner colour) and its hit boxes
// are the extents of its glyph quads. The generator gives quads only to drawn glyphs (not to tags,
// spaces or line feeds, see docs/ui-text.md), so a link's vertex range is found by counting the
// quad-bearing units before it once the output text is laid out.
#include <string>
#include <vector>

#include "framework/widgets/link_text_base.h"

class LinkText : public LinkTextBase {
 public:
  struct HrefInfo : HrefRecord {
    /// The link text's first and last units in the output text, as NewLinkText has them.
    int charStartIndex = 0;
    int charEndIndex = -1;
    /// Mesh vertices of the link's glyph quads: the first one's first vertex and the last one's
    /// last vertex; endIndex is below startIndex when the link draws no glyph. Set at layout.
    int startIndex = 0;
    int endIndex = -1;
  };

  std::u16string GetOutputText(const std::string& source) override;

  const std::vector<HrefInfo>& hrefInfos() const { return m_HrefInfos; }

 protected:
  void BuildHrefBoxes(const engine::VertexHelper& vh) override;
  int HrefCount() const override { return static_cast<int>(m_HrefInfos.size()); }
  const HrefRecord& Href(int index) const override { return m_HrefInfos[static_cast<size_t>(index)]; }
  engine::Color UnderlineColor(int /*index*/) const override { return linkTextColor; }

 private:
  std::vector<HrefInfo> m_HrefInfos;
};
