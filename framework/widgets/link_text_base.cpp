/*
 * Runs the mesh build and the tap handling shared by the link labels. A build converts the source,
 * lets the base class lay out the result, has the subclass fill the boxes, and last appends the
 * underline quads. A tap is turned into a local point and tested against the boxes left by the
 * latest build.
 */
#include "framework/widgets/link_text_base.h"

#include <algorithm>

#include "engine/ui/event_data.h"
#include "engine/ui/rect_math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text_generator.h"

namespace {

// Extra drop of an underline whose link text carried the underline-distance marker.
constexpr float kUnderLineDistance = 0.205f;

// Minimum edges inclusive, maximum edges exclusive, so neighbouring boxes never both hold a point.
bool BoxHolds(const engine::Rect& box, glm::vec2 p) {
  return p.x >= box.x && p.y >= box.y && p.x < box.xMax() && p.y < box.yMax();
}

}  // namespace

std::u16string LinkTextBase::s_TextBuilder;

void LinkTextBase::SetNeedUnderLineAndTextColor(bool needTextColor, bool needLine) {
  needLinkTextColor = needTextColor;
  needUnderLine = needLine;
}

void LinkTextBase::OnPopulateMesh(engine::VertexHelper& vh) {
  // Must come before the base call, which draws what TextToDraw returns, namely output_. It also
  // replaces the records, so they start without boxes.
  output_ = GetOutputText(text());
  if (!rectTransform()) return;
  Text::OnPopulateMesh(vh);
  BuildHrefBoxes(vh);
  // Underlines go in after the boxes are built, so their quads stay behind the glyph vertices that
  // BuildHrefBoxes indexes.
  if (needUnderLine) AddUnderlines(vh);
}

void LinkTextBase::AddUnderlines(engine::VertexHelper& vh) {
  // The dash's quad, with every texture coordinate moved to its centre, inside the inked pixels.
  engine::TextGenerator dash;
  dash.Populate(std::u16string_view(u"-"), GetGenerationSettings(engine::RectSize(rectTransform()->rect())));
  if (dash.verts().size() < 4) return;
  const std::vector<engine::UIVertex> glyph(dash.verts().begin(), dash.verts().begin() + 4);
  glm::vec2 uvSum{0};
  bool anyUv = false;
  for (const engine::UIVertex& v : glyph) {
    // A zero coordinate would add nothing to the sum, so dividing by 4 further down still gives
    // the mean of the four corners.
    if (v.uv0 == glm::vec2(0)) continue;
    uvSum += v.uv0;
    anyUv = true;
  }
  const float f = static_cast<float>(fontSize());
  for (int i = 0; i < HrefCount(); ++i) {
    const HrefRecord& href = Href(i);
    // With font size 20 and the default offset, a marked link drops by -5 - 0.205 * 20 = -9.1 and
    // its line is 0.15 * 20 = 3 thick.
    const float drop = underLineOffset - (href.isAddUnderLineDistance ? kUnderLineDistance * f : 0);
    for (const engine::Rect& box : href.boxes) {
      const float top = box.y + underLineWidth * f;
      const glm::vec2 corners[4] = {{box.x, top}, {box.xMax(), top}, {box.xMax(), box.y}, {box.x, box.y}};
      for (int j = 0; j < 4; ++j) {
        m_TempVerts[j] = glyph[static_cast<size_t>(j)];
        if (anyUv && m_TempVerts[j].uv0 != glm::vec2(0)) m_TempVerts[j].uv0 = uvSum / 4.f;
        if (needLinkTextColor) m_TempVerts[j].color = engine::Color32::From(UnderlineColor(i));
        m_TempVerts[j].position = glm::vec3(corners[j].x, corners[j].y + drop, 0);
      }
      vh.AddUIVertexQuad(m_TempVerts);
    }
  }
}

void LinkTextBase::OnPointerClick(engine::PointerEventData& data) {
  const engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, data.position, data.pressEventCamera());
  if (!local) return;
  for (int i = 0; i < HrefCount(); ++i) {
    const HrefRecord& href = Href(i);
    if (std::any_of(href.boxes.begin(), href.boxes.end(), [&](const engine::Rect& box) { return BoxHolds(box, *local); })) {
      // A listener may change the text; the name is copied before it runs.
      const std::string name = href.name;
      m_OnHrefClick.Invoke(name);
      // Leaving here limits a tap to one event and keeps the loop off records the listener may
      // have caused to be rebuilt.
      return;
    }
  }
}
