#pragma once
// A label: text laid out by a TextGenerator in the font, size and alignment set here, drawn from
// the shared glyph atlas. Sizes are in canvas units; the font rasterises at the canvas scale so
// glyphs stay sharp. As a layout element it reports the text's preferred width (unwrapped) and
// height (wrapped at the rect's width).
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Font;

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  /// The text as UTF-16, the units every generator record is indexed by.
  const std::u16string& text16() const { return text16_; }
  /// Never null: DejaVu Sans unless set.
  const std::shared_ptr<Font>& font() const;
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  /// Generator pixels per canvas unit: the canvas scale factor.
  float pixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(glm::vec2 extents) const;
  /// The generator of the drawn mesh (laid out in the rect at the last build).
  TextGenerator& cachedTextGenerator() { return generator_; }
  /// A second generator for size queries, so measuring never disturbs the drawn layout.
  TextGenerator& cachedTextGeneratorForLayout() const { return layoutGenerator_; }

  std::shared_ptr<Texture> mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshOutdated() const override;
  /// The text the mesh is laid out from; subclasses that rewrite mark-up (links) return their
  /// converted text here and keep text() as the source that sizes are measured on.
  virtual std::u16string TextToDraw() const { return text16_; }

 private:
  std::string text_;
  std::u16string text16_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
  float builtPixelsPerUnit_ = 0;
};

}  // namespace engine
