/*
 * Passes a label's string and style to a text generator and copies the resulting quads into the
 * graphic's mesh. Setters store their value and mark the vertices dirty, leaving the layout to
 * OnPopulateMesh. The generator works in pixels at the canvas scale, so mesh positions and
 * preferred sizes are divided by that scale on the way out.
 */
#include "engine/ui/text.h"

#include "engine/base/utf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  text16_ = Utf8ToUtf16(text_);
  SetVerticesDirty();
}

const std::shared_ptr<Font>& Text::font() const { return font_ ? font_ : Font::Default(); }

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  SetVerticesDirty();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  SetVerticesDirty();
}

void Text::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  SetVerticesDirty();
}

void Text::SetSupportRichText(bool on) {
  richText_ = on;
  SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor anchor) {
  alignment_ = anchor;
  SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  verticalOverflow_ = mode;
  SetVerticesDirty();
}

float Text::pixelsPerUnit() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.f;
}

// Extents and font size go in as canvas units; the generator multiplies both by scaleFactor.
// Without a rect transform the pivot falls back to the centre.
TextGenerationSettings Text::GetGenerationSettings(glm::vec2 extents) const {
  TextGenerationSettings s;
  s.font = font();
  s.color = color();
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.scaleFactor = pixelsPerUnit();
  s.fontStyle = fontStyle_;
  s.textAnchor = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.generationExtents = extents;
  const RectTransform* rt = rectTransform();
  s.pivot = rt ? rt->pivot() : glm::vec2(0.5f);
  return s;
}

std::shared_ptr<Texture> Text::mainTexture() const { return GlyphAtlas::Instance().texture(); }

// Covers the two changes that reach the mesh without a setter: a new atlas layout, which makes the
// stored texture coordinates stale, and a new canvas scale, which calls for glyphs of another
// pixel size.
bool Text::MeshOutdated() const {
  return generator_.atlasGeneration() != GlyphAtlas::Instance().layoutGeneration() ||
         builtPixelsPerUnit_ != pixelsPerUnit();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const TextGenerationSettings settings = GetGenerationSettings(RectSize(rt->rect()));
  builtPixelsPerUnit_ = settings.scaleFactor;
  generator_.Populate(TextToDraw(), settings);
  const float unitsPerPixel = 1.f / settings.scaleFactor;
  const std::vector<UIVertex>& verts = generator_.verts();
  UIVertex quad[4];
  for (size_t i = 0; i + 3 < verts.size(); i += 4) {
    for (size_t k = 0; k < 4; ++k) {
      quad[k] = verts[i + k];
      // Back to canvas units: at scale 2, a vertex at pixel 30 lands at 15.
      quad[k].position *= unitsPerPixel;
    }
    vh.AddUIVertexQuad(quad);
  }
}

float Text::preferredWidth() const {
  return layoutGenerator_.GetPreferredWidth(text16_, GetGenerationSettings({0, 0})) / pixelsPerUnit();
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : 0;
  // A height of 0 means no limit. A width of 0 turns wrapping off, so without a rect transform
  // this is the height of the unwrapped text.
  return layoutGenerator_.GetPreferredHeight(text16_, GetGenerationSettings({width, 0})) / pixelsPerUnit();
}

}  // namespace engine
