#pragma once
// What the two link labels share. The label's text keeps the anchor mark-up; each mesh build lays
// out the converted output text, gives every link its hit boxes (one per line it occupies, in the
// label's local space), and underlines those boxes with quads that sample one point inside the
// font's dash glyph, so an underline is as solid as the glyphs. A tap inside a box raises
// onHrefClick with the link's name; where boxes overlap the earlier link wins.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_vertex.h"
#include "framework/widgets/link_markup.h"

/// The part of a link record that hit testing and underlining read.
struct HrefRecord {
  std::string name;
  bool isAddUnderLineDistance = false;
  /// One rectangle per line the link occupies, in line order.
  std::vector<engine::Rect> boxes;
};

class LinkTextBase : public engine::Text, public engine::IPointerClickHandler {
 public:
  /// Listeners take the tapped link's name.
  using HrefClickEvent = engine::UIEvent<const std::string&>;

  /// Underline thickness as a fraction of the font size.
  float underLineWidth = 0.15f;
  /// Vertical shift of underlines in local units; negative moves them down.
  float underLineOffset = -5;
  /// Set by the view template; the constructed value draws links fully transparent.
  engine::Color linkTextColor = engine::Color::Clear();
  bool needLinkTextColor = true;
  bool needUnderLine = true;

  HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
  void SetOnHrefClick(HrefClickEvent event) { m_OnHrefClick = std::move(event); }
  /// Takes effect at the next mesh build; asks for none.
  void SetNeedUnderLineAndTextColor(bool needTextColor, bool needLine);

  /// Converts the mark-up source into the text laid out and rebuilds the link records.
  virtual std::u16string GetOutputText(const std::string& source) = 0;

  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) final;
  std::u16string TextToDraw() const final { return output_; }

  /// Fills every record's boxes; `vh` holds the glyph quads of the output text.
  virtual void BuildHrefBoxes(const engine::VertexHelper& vh) = 0;
  virtual int HrefCount() const = 0;
  virtual const HrefRecord& Href(int index) const = 0;
  /// The colour of the link's underline when links are coloured.
  virtual engine::Color UnderlineColor(int index) const = 0;

  /// Converts `source` into s_TextBuilder and makes one record per link with its name, its
  /// underline-distance flag and its units; `fill` adds what the label's own record keeps besides.
  template <class Info, class Fill>
  std::u16string ConvertLinks(const std::string& source, bool readInnerColor, std::vector<Info>& infos, Fill fill) {
    std::vector<LinkAnchor> anchors;
    ConvertLinkMarkup(source, {linkTextColor, needLinkTextColor, readInnerColor}, s_TextBuilder, anchors);
    infos.clear();
    for (LinkAnchor& a : anchors) {
      Info info;
      info.name = std::move(a.name);
      info.isAddUnderLineDistance = a.isAddUnderLineDistance;
      info.charStartIndex = a.charStart;
      info.charEndIndex = a.charStart + a.charLength - 1;
      fill(info, a);
      infos.push_back(std::move(info));
    }
    return s_TextBuilder;
  }

  /// Reused by every conversion of every link label (main thread only).
  static std::u16string s_TextBuilder;

 private:
  void AddUnderlines(engine::VertexHelper& vh);

  HrefClickEvent m_OnHrefClick;
  engine::UIVertex m_TempVerts[4];
  std::u16string output_;
};
