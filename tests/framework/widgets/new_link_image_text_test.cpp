// Inline pictures in a label: where the glyphs move and the pictures stand (compared with a plain
// label of the text without tags), which sprite each picture shows, the preferred width, a template
// that carries the label, and the pictures read back from a headless frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "framework/widgets/new_link_image_text.h"
#include "tests/framework/core/log_capture.h"
#include "tests/framework/ui/views_fixture.h"
#include "tests/framework/widgets/inline_text_fixture.h"

namespace inline_testing {
namespace {

// Checks that a NewLinkImageText takes the quad tags out of its text, opens room in the line where
// they stood and puts an Image into that room. Several tests lay out a plain engine::Text with the
// remaining characters beside it and compare the two meshes glyph by glyph, so expected numbers
// are shifts and do not depend on the font. The mesh, lineGroups and m_ImagesPool are read after
// engine.RunFrame(), and a test that edits the label runs another frame before it looks again.
// Pool entries follow the order of the tags in the text.
struct PlacementCase {
  const char* name;
  const char* source;
  const char* output;
  TextAnchor alignment;
  // Extra width given to the label itself. It moves the whole line, so it is part of the numbers
  // in glyphShifts: 3 here turns shifts of 0 and 20 into 3 and 23.
  float leftWidthOffset;
  /// Per glyph of the output, how far it moved from the plain label's layout.
  std::vector<float> glyphShifts;
  /// The glyph the picture stands against, and whether it hangs to the glyph's left.
  size_t besideGlyph;
  // False sets the picture's left edge against the glyph's lower right corner, true sets its right
  // edge against the lower left corner.
  bool hangs;
  // Both come from the tag's offset attribute, which lists the lift first and the gap second:
  // offset=0,4 is a gap of 4, offset=-3 a lift of -3.
  float gap, lift;
};

// WithParamInterface adds the table row to a fixture that already has its own base class.
class InlinePlacementTest : public InlineImageTextTest, public ::testing::WithParamInterface<PlacementCase> {};

// One frame lays out both labels, then each corner of each glyph is compared, so a glyph that is
// stretched or moved vertically fails as well as one shifted by the wrong amount.
TEST_P(InlinePlacementTest, GlyphsMakeRoomAndThePictureStandsInTheGap) {
  const PlacementCase& c = GetParam();
  NewLinkImageText* label = MakePictureLabel(c.source, c.alignment);
  label->leftWidthOffset = c.leftWidthOffset;
  engine::Text* plain = MakeLabel<engine::Text>(c.output, c.alignment);
  engine.RunFrame();

  // The plain label was given c.output, so the comparison below means something only if the tagged
  // label comes down to the same characters.
  EXPECT_EQ(label->GetFinalText(label->text()), c.output);
  // These two checks stop the test on a mismatch, because the loops index both meshes by glyph.
  // Four vertices make a glyph and spaces make none: "Get 5  now" has ten characters but seven
  // glyphs, hence 28 vertices.
  ASSERT_EQ(label->mesh().vertices.size(), plain->mesh().vertices.size());
  ASSERT_EQ(label->mesh().vertices.size(), 4 * c.glyphShifts.size());
  for (size_t g = 0; g < c.glyphShifts.size(); ++g) {
    for (size_t corner = 0; corner < 4; ++corner) {
      EXPECT_FLOAT_EQ(Vertex(*label, g, corner).x - Vertex(*plain, g, corner).x, c.glyphShifts[g]) << "glyph " << g;
      EXPECT_FLOAT_EQ(Vertex(*label, g, corner).y, Vertex(*plain, g, corner).y) << "glyph " << g;
    }
  }
  const engine::Image* picture = label->m_ImagesPool.at(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->enabled());
  const glm::vec2 size = Size(picture);
  EXPECT_EQ(size, glm::vec2(20, 10));  // red_wide is twice as wide as high
  // Corner 3 is the glyph's lower left and corner 2 its lower right. A picture that follows a
  // glyph touches the right side, one that hangs touches the left.
  const glm::vec3 corner = Vertex(*label, c.besideGlyph, c.hangs ? 3 : 2);
  // Position is the picture's centre, so half the width leads to the edge that faces the glyph,
  // and the gap is what remains between that edge and the glyph.
  const float edge = c.hangs ? Position(picture).x + size.x / 2 + c.gap : Position(picture).x - size.x / 2 - c.gap;
  EXPECT_FLOAT_EQ(edge, corner.x);
  EXPECT_FLOAT_EQ(Position(picture).y - size.y / 2 - c.lift, corner.y);
}

// The tag stands between two spaces. Both survive when it is taken out, which is why the expected
// output has a double space after the 5.
constexpr const char* kCoin = R"(Get 5 <quad name="red_wide" width=20 offset=0></quad> now)";

// The room is the width plus the gap, and alignment decides who moves. With a width of 20 on a
// centred line the glyphs before the picture go back by 10 and those after it end at -10 + 20 =
// 10; on a right aligned line they get -20 and 0. The opening tag adds the extra width too: 20 + 4
// + 1 = 25. The case names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tags, InlinePlacementTest,
    ::testing::Values(
        // The tag follows the space after "5": the picture stands right of the digit, "now" moves.
        PlacementCase{"after_a_space", kCoin, "Get 5  now", TextAnchor::MiddleLeft, 0, {0, 0, 0, 0, 20, 20, 20}, 3, false, 0, 0},
        PlacementCase{"gap_widens_the_room", R"(Get 5 <quad name="red_wide" width=20 offset=0,4></quad> now)", "Get 5  now",
                      TextAnchor::MiddleLeft, 0, {0, 0, 0, 0, 24, 24, 24}, 3, false, 4, 0},
        PlacementCase{"lifted", R"(ab<quad name="red_wide" width=20 offset=-3></quad>c)", "abc", TextAnchor::MiddleLeft, 0,
                      {0, 0, 20}, 1, false, 0, -3},
        PlacementCase{"centred_line_moves_back_by_half", kCoin, "Get 5  now", TextAnchor::MiddleCenter, 0,
                      {-10, -10, -10, -10, 10, 10, 10}, 3, false, 0, 0},
        PlacementCase{"right_aligned_line_moves_back_by_all", kCoin, "Get 5  now", TextAnchor::LowerRight, 0,
                      {-20, -20, -20, -20, 0, 0, 0}, 3, false, 0, 0},
        PlacementCase{"left_line_takes_the_extra_width", kCoin, "Get 5  now", TextAnchor::UpperLeft, 3,
                      {3, 3, 3, 3, 23, 23, 23}, 3, false, 0, 0},
        // A tag that opens the text hangs left of the first glyph; the line moves right to make room.
        PlacementCase{"opening_tag_hangs", R"(<quad name="red_wide" width=20 offset=0,4></quad>Hi)", "Hi",
                      TextAnchor::MiddleLeft, 1, {25, 25}, 0, true, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no glyph between the tags the second picture has to start where the first one ends, and B
// moves by both widths, 40 + 10 = 50.
TEST_F(InlineImageTextTest, TwoTagsInARowStandSideBySideOnOneBottomEdge) {
  NewLinkImageText* label = MakePictureLabel(
      R"(A<quad name="red_wide" width=40 offset=0></quad><quad name="blue_square" width=10 offset=0></quad>B)");
  engine::Text* plain = MakeLabel<engine::Text>("AB");
  engine.RunFrame();
  const engine::Image* first = label->m_ImagesPool.at(0);
  const engine::Image* second = label->m_ImagesPool.at(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Size(first), glm::vec2(40, 20));
  EXPECT_EQ(Size(second), glm::vec2(10, 10));
  // Centre to centre is half of each width, 20 + 5. The next check takes half of each height, 10
  // and 5, from the centres to compare the bottom edges.
  EXPECT_FLOAT_EQ(Position(second).x, Position(first).x + 20 + 5);
  EXPECT_FLOAT_EQ(Position(second).y - 5, Position(first).y - 10);
  EXPECT_FLOAT_EQ(Vertex(*label, 1, 0).x - Vertex(*plain, 1, 0).x, 50);
  EXPECT_FLOAT_EQ(Vertex(*label, 0, 0).x, Vertex(*plain, 0, 0).x);
}

TEST_F(InlineImageTextTest, OnlyLinesWithPicturesAreRealigned) {
  NewLinkImageText* label = MakePictureLabel(
      "A<quad name=\"red_wide\" width=20 offset=0></quad>B\nCD\nE<quad name=\"blue_square\" width=30 offset=0></quad>F",
      TextAnchor::MiddleCenter);
  engine::Text* plain = MakeLabel<engine::Text>("AB\nCD\nEF", TextAnchor::MiddleCenter);
  engine.RunFrame();
  // Only the first and the third line hold a picture, so there are two groups for three lines.
  ASSERT_EQ(label->lineGroups.size(), 2u);
  // The line index counts all lines, while the vertex indices count glyphs through the whole text
  // without the line breaks: A to F are 0 to 5, so the third line holds 4 and 5.
  EXPECT_EQ(label->m_ImagesVertexIndex[1].lineIndex, 2);
  EXPECT_EQ(label->m_ImagesVertexIndex[1].vStartIndex, 4);
  EXPECT_EQ(label->m_ImagesVertexIndex[1].vEndIndex, 5);
  // Each centred line moves by half of its own room: 20 gives -10 and 10, 30 gives -15 and 15, and
  // the line without a picture stays put.
  const std::vector<float> shifts{-10, 10, 0, 0, -15, 15};
  for (size_t g = 0; g < shifts.size(); ++g) {
    EXPECT_FLOAT_EQ(Vertex(*label, g, 0).x - Vertex(*plain, g, 0).x, shifts[g]) << "glyph " << g;
  }
}

TEST_F(InlineImageTextTest, APictureOnACutOffLineIsHidden) {
  NewLinkImageText* label = MakePictureLabel(
      "a<quad name=\"red_wide\" width=20 offset=0></quad>b\nc<quad name=\"blue_square\" width=20 offset=0></quad>d");
  label->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  label->rectTransform()->SetSizeDelta({180, 24});  // room for one line
  engine.RunFrame();
  // Eight vertices are the two glyphs a and b. The second line has no glyph left to stand against,
  // so its picture is disabled but keeps its place in the pool.
  ASSERT_EQ(label->mesh().vertices.size(), 8u);
  EXPECT_TRUE(label->m_ImagesPool.at(0)->enabled());
  EXPECT_FALSE(label->m_ImagesPool.at(1)->enabled());
}

TEST_F(InlineImageTextTest, TextWithoutTagsIsAPlainLabel) {
  NewLinkImageText* label = MakePictureLabel("Plain <b>words</b> and <a href=1>link</a>");
  // The plain label gets the same marked-up string, so both treat the b and a tags by their own
  // rules and any difference comes from the picture code.
  engine::Text* plain = MakeLabel<engine::Text>(label->text());
  engine.RunFrame();
  EXPECT_EQ(label->m_ImagesPool.size(), 0u);
  EXPECT_TRUE(label->lineGroups.empty());
  EXPECT_TRUE(label->transform()->children().empty());
  ASSERT_EQ(label->mesh().vertices.size(), plain->mesh().vertices.size());
  for (size_t i = 0; i < plain->mesh().vertices.size(); ++i) {
    EXPECT_EQ(label->mesh().vertices[i].position, plain->mesh().vertices[i].position) << i;
  }
  EXPECT_FLOAT_EQ(label->preferredWidth(), plain->preferredWidth());
}

TEST_F(InlineImageTextTest, PreferredWidthCountsPicturesGapsAndTheExtraWidth) {
  NewLinkImageText* label = MakePictureLabel(
      R"(Get <quad name="red_wide" width=20 offset=0></quad>and<quad name="blue_square" width=50% offset=0,4></quad>)");
  label->leftWidthOffset = 3;
  engine::Text* plain = MakeLabel<engine::Text>("Get and");
  engine.RunFrame();
  // A percentage counts in hundredths of the font size: 50% of 20 is 10.
  EXPECT_EQ(Size(label->m_ImagesPool.at(1)), glm::vec2(10, 10));
  // The pictures add 20 and 10, the second tag's gap adds 4 and leftWidthOffset adds 3, so the
  // label is 37 wider than the bare text.
  EXPECT_FLOAT_EQ(label->preferredWidth(), plain->preferredWidth() + 20 + 10 + 4 + 3);
}

TEST_F(InlineImageTextTest, SpritesComeFromTheLoaderOnlyWhenTheNameChanges) {
  NewLinkImageText* label = MakeLabel(R"(x<quad name="red_wide" width=30 offset=0></quad>)");
  std::vector<std::string> asked;
  label->funLoadSprite = [&](const std::string& name) {
    asked.push_back(name);
    return TestSprite(name);
  };
  // The label already had its text when the loader was set, so a rebuild is requested explicitly.
  label->SetVerticesDirty();
  engine.RunFrame();
  label->SetColor({1, 1, 0, 1});
  engine.RunFrame();
  // One entry after two frames: the colour change in between must not ask for the same name again.
  EXPECT_EQ(asked, std::vector<std::string>{"red_wide"});
  // Aspect kept: 40 x 20 shown 30 wide is 15 high.
  EXPECT_EQ(Size(label->m_ImagesPool.at(0)), glm::vec2(30, 15));
  label->SetText(R"(x<quad name="blue_square" width=30 offset=0></quad>)");
  engine.RunFrame();
  EXPECT_EQ(asked.back(), "blue_square");
  EXPECT_EQ(label->m_ImagesPool.at(0)->sprite()->name(), "blue_square");
  EXPECT_EQ(Size(label->m_ImagesPool.at(0)), glm::vec2(30, 30));
}

TEST_F(InlineImageTextTest, WithoutALoaderPlaceholdersAreTakenByNameThenByNumber) {
  framework_testing::LogCapture log;
  NewLinkImageText* label = MakeLabel("");
  // The order matters: tag number 0 is named red_wide but placeholder 0 is blue_square, so the
  // first check below passes only if the name wins over the number.
  label->placeHolder = {TestSprite("blue_square"), TestSprite("red_wide")};
  label->SetText(R"(<quad name="red_wide" width=20 offset=0></quad>a<quad name="other" width=20 offset=0></quad>)"
                 R"(b<quad name="missing" width=16 offset=0></quad>)");
  engine.RunFrame();
  ASSERT_EQ(label->m_ImagesPool.size(), 3u);
  EXPECT_EQ(label->m_ImagesPool.at(0)->sprite()->name(), "red_wide");
  EXPECT_EQ(label->m_ImagesPool.at(1)->sprite()->name(), "red_wide");  // placeholder number 1
  // Number 2 is beyond the placeholders: no sprite, a square, logged, still placed.
  EXPECT_EQ(label->m_ImagesPool.at(2)->sprite(), nullptr);
  EXPECT_EQ(Size(label->m_ImagesPool.at(2)), glm::vec2(16, 16));
  EXPECT_TRUE(log.HasError("missing"));
}

TEST_F(InlineImageTextTest, RemovingATagHidesTheLastPictureAndRenumbersTheRest) {
  NewLinkImageText* label = MakePictureLabel(
      R"(a<quad name="red_wide" width=20 offset=0></quad>b<quad name="blue_square" width=20 offset=0></quad>c)");
  engine.RunFrame();
  const engine::Image* first = label->m_ImagesPool.at(0);
  const engine::Image* second = label->m_ImagesPool.at(1);
  // The red tag is gone, which makes the blue one number 0. It takes over the first Image, and the
  // second Image is left without a tag.
  label->SetText(R"(ab<quad name="blue_square" width=20 offset=0></quad>c)");
  engine.RunFrame();
  EXPECT_EQ(label->m_ImagesPool.at(0), first);
  EXPECT_EQ(first->sprite()->name(), "blue_square");
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
  label->SetText("abc");
  engine.RunFrame();
  EXPECT_FALSE(first->enabled());
  // The pool does not shrink. Unused pictures are only disabled.
  EXPECT_EQ(label->m_ImagesPool.size(), 2u);
}

TEST_F(InlineImageTextTest, DestroyingTheLabelReleasesThePicturesSprites) {
  NewLinkImageText* label = MakePictureLabel(R"(a<quad name="red_wide" width=20 offset=0></quad>)");
  engine.RunFrame();
  engine::Ref<engine::Image> picture = label->m_ImagesPool.at(0);
  ASSERT_NE(picture->sprite(), nullptr);
  // This destroys the component and not its object, so the picture's child object outlives it and
  // must not keep the sprite.
  engine::GameObject::Destroy(label);
  engine.RunFrame();
  ASSERT_TRUE(picture);  // the child object stays with the label's object
  EXPECT_EQ(picture->sprite(), nullptr);
}

TEST_F(InlineImageTextTest, ATemplateLabelShowsItsChildImageWithAPlaceholder) {
  views_testing::RegisterViewComponentsOnce();
  auto prefab = engine::Template::Load("Tests/Views/InlineImageText");
  ASSERT_TRUE(prefab.Ok()) << prefab.ErrorText();
  auto made = engine::Instantiate(**prefab, canvas->transform());
  ASSERT_TRUE(made.Ok()) << made.ErrorText();
  engine.RunFrame();
  auto* label = (*made)->GetComponent<NewLinkImageText>();
  ASSERT_NE(label, nullptr);
  // A glyph of this label has already moved by leftWidthOffset. The position check at the end
  // therefore takes 1 off the corner and adds it again, and what counts is half the width, 15,
  // plus offset_X, 2.
  EXPECT_EQ(label->offset_X, 2);
  EXPECT_EQ(label->leftWidthOffset, 1);
  const engine::Image* picture = label->m_ImagesPool.at(0);
  ASSERT_NE(picture, nullptr);
  // The pool's first entry is the Image that came with the template, not a newly made one.
  EXPECT_EQ(picture->gameObject()->name(), "Coin");
  EXPECT_EQ(picture->sprite()->name(), "red_wide");
  EXPECT_EQ(Size(picture), glm::vec2(30, 15));
  // Right of "y" (glyph 2), then offset_X and the left line's extra width.
  EXPECT_FLOAT_EQ(Position(picture).x, Vertex(*label, 2, 2).x - 1 + 15 + 2 + 1);
}

TEST_F(InlineImageTextTest, PicturesAreDrawnInTheRoomTheTextLeft) {
  NewLinkImageText* label = MakePictureLabel(
      R"(AB<quad name="red_wide" width=40 offset=0></quad>CD<quad name="blue_square" width=20 offset=2></quad>E)");
  // Green text keeps the sources apart: a glyph that ran into a picture would show as green there,
  // and the pictures must keep their own red and blue under a green label.
  label->SetColor({0, 1, 0, 1});
  engine.RunFrame();
  engine.RunFrame();
  const engine::Image* red = label->m_ImagesPool.at(0);
  const engine::Image* blue = label->m_ImagesPool.at(1);
  ASSERT_TRUE(red && blue);
  for (const auto& [picture, colour] : {std::pair{red, engine::Color{1, 0, 0, 1}}, std::pair{blue, engine::Color{0, 0, 1, 1}}}) {
    // Samples stay 2 units inside the edges: the 40 x 20 red picture is probed up to 18 across and
    // 8 up or down from its centre.
    const glm::vec2 centre = Position(picture), half = Size(picture) / 2.f - 2.f;
    for (glm::vec2 at : {centre, centre - half, centre + half, centre + glm::vec2(half.x, -half.y)}) {
      const engine::Color seen = Pixel(at);
      EXPECT_NEAR(seen.r, colour.r, 0.05f) << at.x << "," << at.y;
      EXPECT_NEAR(seen.g, colour.g, 0.05f) << at.x << "," << at.y;
      EXPECT_NEAR(seen.b, colour.b, 0.05f) << at.x << "," << at.y;
    }
  }
  // The glyphs after each picture start at or beyond its right edge.
  EXPECT_GE(Vertex(*label, 2, 0).x, Position(red).x + 20 - 1);
  // Glyph 4 is E, the first one after the blue picture, and 10 is half of that picture's width.
  // One unit of slack is allowed for the glyph's own outline.
  EXPECT_GE(Vertex(*label, 4, 0).x, Position(blue).x + 10 - 1);
  // Text glyphs are drawn (green) left of the red picture.
  bool green = false;
  // Scans from the left edge of A to the red picture's left edge, which lies 20 left of its
  // centre. One green pixel is enough.
  for (float x = Vertex(*label, 0, 0).x; x < Position(red).x - 20; x += 1) {
    for (float y = -8; y <= 8; y += 1) green |= Pixel({x, y}).g > 0.5f;
  }
  EXPECT_TRUE(green);
}

}  // namespace
}  // namespace inline_testing
