#pragma once
// A label with small pictures in its running text. Each quad tag (see quad_markup.h) is removed from
// the text the generator lays out; the glyphs after it move right to open a gap after the character
// before the tag, and a child image showing the named sprite stands in the gap. Lines holding
// pictures are re-aligned so that text and pictures together keep the label's alignment.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/widgets/quad_markup.h"
#include "framework/widgets/quad_pictures.h"

namespace engine {
class Sprite;
}

/// A label with small pictures in its running text (see the file's head).
class NewLinkImageText : public engine::Text {
 public:
  /// Where one tag stood: character indices are in the text without tags.
  struct ImageInfo {
    /// The character before the tag, -1 when the tag opens the text.
    int preCharIndex = -1;
    /// The same, never below 0.
    int charIndex = 0;
    /// The line the tag stands on.
    int lineIndex = 0;
    /// First and last visible glyph of that line.
    int vStartIndex = 0;
    int vEndIndex = -1;
  };
  /// One line that holds pictures.
  struct LineInfo {
    /// How far the line's pictures pushed its text right.
    float offset = 0;
    /// 0, or minus the width of pictures hung left of the line's first glyph.
    float reverseOffset = 0;
    /// The range of the line's pictures among the tag records.
    int imgStartIndex = 0;
    int imgEndIndex = 0;
  };

  /// Used when there is no loader: the sprite of the tag's name, else the one at the picture's number.
  std::vector<std::shared_ptr<engine::Sprite>> placeHolder;
  /// The picture objects, one per tag, reused between texts.
  QuadPictures m_ImagesPool;
  /// Where each tag stood, in tag order.
  std::vector<ImageInfo> m_ImagesVertexIndex;
  /// Finds a tag's sprite; the placeholders serve without it.
  SpriteLoader funLoadSprite;
  /// Moves every picture right after placement.
  float offset_X = 0;
  /// Extra width for the alignment correction and the preferred width.
  float leftWidthOffset = 0;
  /// Leaves out the alignment correction when set.
  bool alignmentNotUse = false;
  /// The lines that hold pictures.
  std::vector<LineInfo> lineGroups;
  /// Per picture: its vertical offset and its horizontal gap.
  std::vector<float> offset;
  /// The horizontal gaps of the pictures (`offset` holds the vertical offsets).
  std::vector<float> offset2;

  /// 0 left, 1 centre, 2 right.
  int alignmentInt() const;

  /// The text without tags; rebuilds the records and brings the pictures up to date.
  virtual std::string GetFinalText(const std::string& source);
  void SetVerticesDirty() override;
  /// One past the line's last character: the next line's first, or the visible count for the last.
  static int GetLineEndPosition(const engine::TextGenerator& generator, int line);
  /// Moves the four vertices of glyph `vIndex` right by `offsetX` (glyphs outside the mesh stay).
  static void MoveVetex(engine::VertexHelper& mesh, int vIndex, float offsetX);
  /// The text's width without tags, plus every picture's width and gap, plus leftWidthOffset.
  float preferredWidth() const override;
  void OnDestroy() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  std::u16string TextToDraw() const override { return output16_; }

 private:
  QuadMarkup Parse(const std::string& source) const;
  bool IsVisibleGlyph(const engine::TextGenerator& generator, int index) const;
  void AssignLines(const engine::TextGenerator& generator);
  void PlacePictures(engine::VertexHelper& vh, const engine::TextGenerator& generator);
  void CorrectAlignment(engine::VertexHelper& vh);
  void MovePicture(size_t index, glm::vec2 by) const;

  std::u16string output16_;
};
