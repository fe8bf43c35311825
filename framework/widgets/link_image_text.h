#pragma once
// The older inline-picture label: each quad tag (without the gap value) is removed from the text,
// its picture stands at the first glyph after the tag, and the glyphs up to the next picture move
// right by the pictures' widths. Left- and right-anchored labels keep their layout when
// alignmentUse is set; otherwise the whole text moves back by half the pictures' width.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/widgets/quad_markup.h"
#include "framework/widgets/quad_pictures.h"

namespace engine {
class Sprite;
}

class LinkImageText : public engine::Text {
 public:
  struct ImageInfo {
    /// The bottom-left vertex of the first glyph after the tag.
    int vIndex = 0;
    /// A line feed stands between the previous tag (or the text start) and this one.
    bool lineBefore = false;
  };

  std::vector<std::shared_ptr<engine::Sprite>> placeHolder;
  QuadPictures m_ImagesPool;
  std::vector<ImageInfo> m_ImagesVertexIndex;
  SpriteLoader funLoadSprite;
  float offset_X = 0;
  /// 1 for left anchors, 2 for right ones, set when the component wakes; centres keep the value.
  int alignmentInt = 0;
  bool alignmentUse = false;
  /// Pushed glyphs stop at the first line feed.
  bool supportNextLine = false;
  /// Per picture, its vertical offset.
  std::vector<float> offset;

  /// The text without tags.
  virtual std::string GetFinalText(const std::string& source) const;
  /// Rebuilds the records and brings the pictures up to date from the label's text.
  void UpdateQuadImage();
  void SetVerticesDirty() override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  std::u16string TextToDraw() const override { return output16_; }

 private:
  /// Units before `end` of the output that get a glyph quad: not spaces, line feeds or mark-up.
  int GlyphsBefore(size_t end) const;

  std::u16string output16_;
};
