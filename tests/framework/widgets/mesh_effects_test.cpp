// The outline-and-shadow and letter-spacing mesh effects: the copies and shifts they make in a
// label's mesh, and what they change on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "framework/widgets/outline_and_shadow.h"
#include "framework/widgets/text_spacing.h"
#include "tests/framework/widgets/mesh_widgets_fixture.h"

namespace mesh_widgets_testing {
namespace {

using engine::Color;
using engine::Color32;
using engine::UIVertex;

// Tests two mesh effects by drawing a label plain, adding the effect and drawing it again, then
// comparing vertices or screen pixels. Stream yields six vertices for each quad, so positions in
// it are read in groups of six. The outline tests check the order, offset and colour of the
// copies, and the spacing tests check how far each quad moves along its line. A spacing set
// through its field needs the label marked dirty before the next frame, while the outline's
// SetColor causes the redraw itself.
TEST_F(MeshWidgetsTest, OutlineAndShadowDrawsTheShadowThenFourOutlineCopiesUnderTheGlyph) {
  engine::Text* label = MakeLabel("H");
  label->SetColor(Color(1, 1, 1, 0.5f));
  engine.RunFrame();
  const std::vector<UIVertex> glyph = Stream(label->mesh());
  ASSERT_EQ(glyph.size(), 6u);
  auto* effect = label->gameObject()->AddComponent<OutlineAndShadow>();
  engine.RunFrame();
  std::vector<UIVertex> drawn = Stream(label->mesh());
  // Six copies of one glyph: a shadow, four outline copies and the glyph itself, at six vertices
  // each.
  ASSERT_EQ(drawn.size(), 36u);
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].position, glyph[i % 6].position) << "all under the glyph";

  effect->outlineDistance = {2, 3};
  effect->shadowDistance = {4, -5};
  // The first colour goes to the outline and the second to the shadow. The call comes after the
  // distances are set, so the redraw it causes picks them up too.
  effect->SetColor(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
  engine.RunFrame();
  drawn = Stream(label->mesh());
  ASSERT_EQ(drawn.size(), 36u);
  struct Copy {
    glm::vec2 offset;
    Color32 color;
  };
  // Listed in drawing order, with the glyph last so that it ends up on top. The glyph's alpha of
  // 0.5 is 128 as a byte; the opaque outline keeps 128 and the half-transparent shadow gets 0.5 *
  // 128 = 64.
  const Copy copies[6] = {{{4, -5}, {0, 0, 255, 64}},    {{2, 3}, {255, 0, 0, 128}},  {{2, -3}, {255, 0, 0, 128}},
                          {{-2, 3}, {255, 0, 0, 128}},   {{-2, -3}, {255, 0, 0, 128}}, {{0, 0}, glyph[0].color}};
  for (size_t c = 0; c < 6; ++c) {
    for (size_t v = 0; v < 6; ++v) {
      const UIVertex& out = drawn[c * 6 + v];
      EXPECT_EQ(glm::vec2(out.position) - glm::vec2(glyph[v].position), copies[c].offset) << "copy " << c;
      EXPECT_EQ(out.color, copies[c].color) << "copy " << c << ": its colour, alpha times the glyph's";
      EXPECT_EQ(out.uv0, glyph[v].uv0) << "copies keep the glyph's texture";
    }
  }

  effect->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(effect->shadowColor, Color(0, 1, 0, 1)) << "one colour serves both";
  engine.RunFrame();
  // The first vertex of the stream belongs to the shadow copy, so this also shows the shadow
  // taking the single colour.
  EXPECT_EQ(Stream(label->mesh())[0].color, Color32(0, 255, 0, 128)) << "setting the colour redraws";
  effect->SetEnabled(false);
  engine.RunFrame();
  EXPECT_EQ(Stream(label->mesh()).size(), 6u);
}

TEST_F(MeshWidgetsTest, AnOutlineShowsAroundTheGlyphOnScreen) {
  engine::Text* label = MakeLabel("I", {200, 200}, 120, engine::TextAnchor::MiddleCenter);
  engine.RunFrame();
  const auto [left, right] = LitColumns(95, 105);
  ASSERT_GE(left, 0) << "the glyph draws";
  // Black before the effect is added, so the red found at the same pixel later can come only from
  // the outline.
  EXPECT_TRUE(Near(Pixel(left - 2, 100), kBlack));
  auto* effect = label->gameObject()->AddComponent<OutlineAndShadow>();
  // Four units reach past the sampled pixels, which lie two beyond each edge of the stem.
  effect->outlineDistance = {4, 4};
  effect->SetColor(kRed);
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(left - 2, 100), kRed, 0.1f)) << "left of the stem";
  EXPECT_TRUE(Near(Pixel(right + 2, 100), kRed, 0.1f)) << "right of the stem";
  EXPECT_TRUE(Near(Pixel((left + right) / 2, 100), Color(1, 1, 1, 1), 0.1f)) << "the glyph stays on top";
}

// One row per text, with a shift for each quad that is drawn. In "AB CD" the space has no quad but
// still counts, so C has three characters before it and moves 3 * 2 = 6 units.
struct SpacingCase {
  const char* name;
  std::string text;
  glm::vec2 rect;
  std::vector<int> shifts;  // per quad, in steps of the spacing
};

class TextSpacingTest : public MeshWidgetsTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(TextSpacingTest, EachCharacterMovesByTheCharactersBeforeItOnItsLine) {
  const SpacingCase& c = GetParam();
  engine::Text* label = MakeLabel(c.text, c.rect);
  engine.RunFrame();
  const std::vector<UIVertex> plain = Stream(label->mesh());
  ASSERT_EQ(plain.size(), c.shifts.size() * 6) << "fixture: the quads drawn";
  label->gameObject()->AddComponent<TextSpacing>()->_textSpacing = 2;
  // The spacing is a plain field, and writing it does not by itself ask for a new mesh.
  label->SetVerticesDirty();
  engine.RunFrame();
  const std::vector<UIVertex> spaced = Stream(label->mesh());
  ASSERT_EQ(spaced.size(), plain.size());
  for (size_t v = 0; v < spaced.size(); ++v) {
    // Dividing by 6 turns the vertex index into its quad, so all six vertices have to move
    // together and keep the glyph's shape.
    EXPECT_FLOAT_EQ(spaced[v].position.x - plain[v].position.x, 2.f * static_cast<float>(c.shifts[v / 6])) << "quad " << v / 6;
    EXPECT_EQ(spaced[v].position.y, plain[v].position.y);
  }
}

// The count restarts after a line feed and after an automatic wrap, which the 70-unit width forces
// at the space. A height of 30 leaves room for one line, so two quads are expected there.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextSpacingTest,
    ::testing::Values(SpacingCase{"line_feed_starts_afresh", "AB\nCD", {200, 200}, {0, 1, 0, 1}},
                      SpacingCase{"a_space_counts_without_a_quad", "AB CD", {200, 200}, {0, 1, 3, 4}},
                      SpacingCase{"markup_counts_nothing", "<b>A</b>B<color=#ff0000>C</color>", {200, 200}, {0, 1, 2}},
                      SpacingCase{"a_wrapped_line_starts_afresh", "AB CD", {70, 200}, {0, 1, 0, 1}},
                      SpacingCase{"truncated_lines_are_not_drawn", "AB\nCD\nEF", {200, 30}, {0, 1}}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST_F(MeshWidgetsTest, LetterSpacingWidensALabelOnScreen) {
  engine::Text* label = MakeLabel("HHH", {200, 200}, 40);
  engine.RunFrame();
  const auto [left, right] = LitColumns(0, 200);
  ASSERT_GE(left, 0);
  label->gameObject()->AddComponent<TextSpacing>()->_textSpacing = 10;
  label->SetVerticesDirty();
  engine.RunFrame();
  const auto [spacedLeft, spacedRight] = LitColumns(0, 200);
  EXPECT_EQ(spacedLeft, left) << "the first character stays";
  // The third H has two characters before it and moves 2 * 10 = 20 pixels; one pixel of tolerance
  // covers rounding at the glyph's edge.
  EXPECT_NEAR(spacedRight - right, 20, 1) << "two gaps of 10";
}

TEST_F(MeshWidgetsTest, LetterSpacingWithoutALabelLogsAndLeavesTheMeshAlone) {
  engine::Image* image = MakeImage(canvas->transform(), "Image", {0, 0}, {20, 20});
  image->gameObject()->AddComponent<TextSpacing>()->_textSpacing = 5;
  engine.RunFrame();
  EXPECT_TRUE(log.HasError("Missing Text component"));
  ASSERT_EQ(image->mesh().vertices.size(), 4u);
  // Half of the 20-unit width left of the centre, which is the image's untouched edge; the spacing
  // of 5 has not been applied.
  EXPECT_EQ(image->mesh().vertices[0].position.x, -10);
}

}  // namespace
}  // namespace mesh_widgets_testing
