// The older inline-picture label: pictures stand at the first glyph after their tag, the glyphs up
// to the next picture move by the widths so far, and without alignment the text moves back by half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/link_image_text.h"
#include "tests/framework/widgets/inline_text_fixture.h"

namespace inline_testing {
namespace {

struct OlderCase {
  const char* name;
  const char* source;
  /// The same text without tags, for the plain label compared with.
  const char* plain;
  bool alignmentUse, supportNextLine;
  std::vector<float> glyphShifts;
  /// The first picture's centre: a vertex of the plain layout plus a horizontal distance.
  size_t glyph, corner;
  float dx;
};

class LinkImageTextTest : public InlineImageTextTest, public ::testing::WithParamInterface<OlderCase> {};

TEST_P(LinkImageTextTest, PicturesStandAtTheGlyphAfterTheirTag) {
  const OlderCase& c = GetParam();
  auto* label = MakePictureLabel<LinkImageText>(c.source);
  label->alignmentUse = c.alignmentUse;
  label->supportNextLine = c.supportNextLine;
  label->SetVerticesDirty();
  engine::Text* plain = MakeLabel<engine::Text>(c.plain);
  engine.RunFrame();

  EXPECT_EQ(label->alignmentInt, 1);  // a left-anchored label
  EXPECT_EQ(label->GetFinalText(label->text()), c.plain);
  ASSERT_EQ(label->mesh().vertices.size(), 4 * c.glyphShifts.size());
  for (size_t g = 0; g < c.glyphShifts.size(); ++g) {
    EXPECT_FLOAT_EQ(Vertex(*label, g, 0).x - Vertex(*plain, g, 0).x, c.glyphShifts[g]) << "glyph " << g;
  }
  const engine::Image* picture = label->m_ImagesPool.at(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(Position(picture).x, Vertex(*plain, c.glyph, c.corner).x + c.dx);
  EXPECT_FLOAT_EQ(Position(picture).y, Vertex(*plain, c.glyph, c.corner).y + Size(picture).y / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, LinkImageTextTest,
    ::testing::Values(
        OlderCase{"glyphs_after_the_tag_move", R"(Get 5 <quad name="red_wide" width=20 offset=0></quad>now)", "Get 5 now", true,
                  false, {0, 0, 0, 0, 20, 20, 20}, 4, 3, 10},
        OlderCase{"unaligned_text_moves_back_by_half", R"(Get 5 <quad name="red_wide" width=20 offset=0></quad>now)",
                  "Get 5 now", false, false, {-10, -10, -10, -10, 10, 10, 10}, 4, 3, 0},
        // Colour mark-up has no glyphs, so it does not count towards the picture's glyph.
        OlderCase{"after_colour_markup", R"(<color=#00FF00>ab</color><quad name="red_wide" width=20 offset=0></quad>c)",
                  "<color=#00FF00>ab</color>c", true, false, {0, 0, 20}, 2, 3, 10},
        OlderCase{"next_line_pushed_along", "a<quad name=\"red_wide\" width=20 offset=0></quad>b\nc<quad name=\"blue_square\" width=10 offset=0></quad>d",
                  "ab\ncd", true, false, {0, 20, 20, 10}, 1, 3, 10},
        OlderCase{"next_line_kept", "a<quad name=\"red_wide\" width=20 offset=0></quad>b\nc<quad name=\"blue_square\" width=10 offset=0></quad>d",
                  "ab\ncd", true, true, {0, 20, 0, 10}, 1, 3, 10},
        // A tag that ends the text follows the last glyph.
        OlderCase{"closing_tag", R"(ab<quad name="red_wide" width=20 offset=0></quad>)", "ab", true, false, {0, 0}, 1, 2, 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inline_testing
