// Text layout: records per UTF-16 unit with mark-up included, quads only for drawn characters,
// wrapping, alignment, truncation, preferred sizes and the rich-text tags.
#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Both extents default to zero, which acts as no limit: "a b\ncd" under these defaults keeps its
// four quads on two lines. The pivot in the middle puts the origin at the rect's centre, so a 400
// x 200 rect runs from -200 to 200 across and has its top at 100.
TextGenerationSettings Settings(glm::vec2 extents = {0, 0}, TextAnchor anchor = TextAnchor::UpperLeft) {
  TextGenerationSettings s;
  s.font = Font::Default();
  s.fontSize = 40;
  s.textAnchor = anchor;
  s.generationExtents = extents;
  s.pivot = {0.5f, 0.5f};
  return s;
}

// Each quad owns four vertices in a row, so quad n starts at vertex 4n.
int Quads(const TextGenerator& g) { return static_cast<int>(g.verts().size()) / 4; }

TEST(TextGeneratorTest, ALongerTextIsWiderAndMarkupAddsNoWidth) {
  TextGenerator g;
  const float shortWidth = g.GetPreferredWidth(u"Level", Settings());
  const float longWidth = g.GetPreferredWidth(u"Level 100", Settings());
  // The drawn characters are the same as in "Level 100". The bold pair is empty and closes before
  // the digits, so no bold glyph adds width.
  const float marked = g.GetPreferredWidth(u"<color=#ff0000>Level</color> <b></b>100", Settings());
  EXPECT_GT(shortWidth, 0);
  EXPECT_GT(longWidth, shortWidth);
  EXPECT_FLOAT_EQ(marked, longWidth) << "tags take no room";
  EXPECT_GT(g.GetPreferredWidth(u"<b>Level 100</b>", Settings()), longWidth) << "bold glyphs are wider";
}

TEST(TextGeneratorTest, MarkupHasRecordsWithNoWidthAndNoQuads) {
  TextGenerator g;
  // The opening tag takes units 0 to 14, a and b are 15 and 16, the closing tag takes 17 to 24 and
  // c is 25: 26 units, so 27 records.
  const std::u16string text = u"<color=#FF0000>ab</color>c";
  g.Populate(text, Settings());
  ASSERT_EQ(g.characterCount(), static_cast<int>(text.size()) + 1) << "one per unit and one after the end";
  EXPECT_EQ(g.characterCountVisible(), static_cast<int>(text.size()));
  EXPECT_EQ(Quads(g), 3);
  const auto& ch = g.characters();
  const size_t a = text.find(u'a'), closing = text.find(u"</color>");
  for (size_t i = 0; i < a; ++i) {
    EXPECT_EQ(ch[i].charWidth, 0) << i;
    EXPECT_EQ(ch[i].cursorPos, ch[a].cursorPos) << "a tag sits where the next character starts";
  }
  EXPECT_GT(ch[a].charWidth, 0);
  // The closing tag starts where b ends, since b is the last drawn character before it.
  EXPECT_EQ(ch[closing].cursorPos.x, ch[a + 1].cursorPos.x + ch[a + 1].charWidth);
  EXPECT_EQ(ch[text.size() - 1].cursorPos, ch[closing].cursorPos) << "the c follows the closing tag";
  // Between kerned glyphs a tag still sits at the cursor of the glyph after it.
  const std::u16string kerned = u"A<b></b>V";
  // A is unit 0, the two tags fill units 1 to 7 and V is unit 8. V must start left of A's full
  // advance, and the tag at unit 1 must already include that shift.
  g.Populate(kerned, Settings());
  EXPECT_LT(g.characters()[8].cursorPos.x, g.characters()[0].cursorPos.x + g.characters()[0].charWidth) << "A V kerns";
  EXPECT_EQ(g.characters()[1].cursorPos, g.characters()[8].cursorPos);
  // The kerned text replaced the earlier result, so the coloured text is laid out again before its
  // vertices are read.
  g.Populate(text, Settings());
  // Tag colour on a and b, the text's own colour on c.
  EXPECT_EQ(g.verts()[0].color, Color32(255, 0, 0, 255));
  // Vertex 8 is the first of the third quad, the c. Settings sets no colour, so white is what
  // untagged text gets.
  EXPECT_EQ(g.verts()[8].color, Color32(255, 255, 255, 255));
}

TEST(TextGeneratorTest, SpacesAndLineFeedsHaveRecordsButNoQuads) {
  TextGenerator g;
  const std::u16string text = u"a b\ncd";
  g.Populate(text, Settings());
  EXPECT_EQ(Quads(g), 4);
  ASSERT_EQ(g.lineCount(), 2);
  EXPECT_EQ(g.lines()[0].startCharIdx, 0);
  // The line feed, unit 3, still belongs to the first line, so the second starts at the c, unit 4.
  EXPECT_EQ(g.lines()[1].startCharIdx, 4);
  const auto& ch = g.characters();
  EXPECT_GT(ch[1].charWidth, 0) << "a space advances";
  EXPECT_EQ(ch[3].charWidth, 0) << "a line feed does not";
  EXPECT_EQ(ch[4].cursorPos.x, ch[0].cursorPos.x) << "the second line starts at the left edge again";
  EXPECT_FLOAT_EQ(ch[4].cursorPos.y, g.lines()[1].topY);
  // Lines stack without a gap at the default spacing: one top to the next is the first line's
  // height.
  EXPECT_FLOAT_EQ(g.lines()[0].topY - g.lines()[1].topY, static_cast<float>(g.lines()[0].height));
}

TEST(TextGeneratorTest, HasQuadNamesExactlyTheUnitsThatOwnQuads) {
  TextGenerator g;
  const std::u16string text = u"<b>a</b> b\t\n\U0001D400c";
  g.Populate(text, Settings());
  EXPECT_EQ(g.text(), text);
  std::string owners;
  // One letter per unit makes a failure show which unit is off. The a is unit 3, b is 9, the tab
  // 10, the pair 12 and 13, and c 14.
  for (int i = 0; i < static_cast<int>(text.size()); ++i) owners += g.HasQuad(i) ? 'q' : '.';
  // Tags, the space, the line feed and the pair's second unit own none; the tab owns an empty one.
  EXPECT_EQ(owners, "...q.....qq.q.q");
  // The five are a, b, the tab, the pair and c; the tab's empty quad still counts.
  EXPECT_EQ(Quads(g), 5);
  // An index before the start or past the last unit answers false, even though a record exists
  // after the end.
  EXPECT_FALSE(g.HasQuad(-1));
  EXPECT_FALSE(g.HasQuad(static_cast<int>(text.size())));
  const std::u16string lines = u"one\ntwo\nthree";
  g.Populate(lines, Settings({400, 100}));
  EXPECT_TRUE(g.HasQuad(4));
  EXPECT_FALSE(g.HasQuad(static_cast<int>(lines.find(u"three")))) << "a truncated line draws nothing";
}

TEST(TextGeneratorTest, RecordsCountUtf16UnitsSoAPairHasTwo) {
  TextGenerator g;
  const std::u16string text = u"a\U0001D400b";  // a, a supplementary character (two units), b
  ASSERT_EQ(text.size(), 4u);
  g.Populate(text, Settings());
  ASSERT_EQ(g.characterCount(), 5);
  // Units are a at 0, the pair at 1 and 2, and b at 3. The pair's first unit carries the whole
  // advance, and b follows from there.
  const auto& ch = g.characters();
  EXPECT_EQ(ch[2].charWidth, 0) << "the second unit of the pair";
  EXPECT_EQ(ch[2].cursorPos, ch[1].cursorPos);
  EXPECT_EQ(ch[3].cursorPos.x, ch[1].cursorPos.x + ch[1].charWidth);
}

TEST(TextGeneratorTest, WrappingBreaksAtSpacesAndAddsLines) {
  TextGenerator g;
  const std::u16string text = u"one two three four five six";
  // A width of 2000 leaves the text on one line, giving the height that the wrapped text is
  // compared with.
  const float oneLine = g.GetPreferredHeight(text, Settings({2000, 0}));
  g.Populate(text, Settings({220, 400}));
  ASSERT_GT(g.lineCount(), 1);
  for (const UILineInfo& line : g.lines()) {
    // The first line has no character before it, and index 0 minus one would wrap round to a huge
    // size_t.
    if (line.startCharIdx == 0) continue;
    EXPECT_EQ(text[static_cast<size_t>(line.startCharIdx) - 1], u' ') << "lines start after a space";
    EXPECT_NE(text[static_cast<size_t>(line.startCharIdx)], u' ');
  }
  // The last record stands after the end of the text and has no character to compare.
  for (size_t i = 0; i < g.characters().size() - 1; ++i) {
    const UICharInfo& c = g.characters()[i];
    // A space stays on the line it ends, so it may hang past the right edge; only the other
    // characters must fit.
    if (text[i] == u' ') continue;
    EXPECT_LE(c.cursorPos.x + c.charWidth, g.rectExtents().xMax() + 0.5f) << i;
  }
  EXPECT_GT(g.GetPreferredHeight(text, Settings({220, 0})), oneLine * 1.5f);
  // A word longer than the width breaks inside it rather than overflowing.
  g.Populate(u"abcdefghijklmnopqrstuvwxyz", Settings({200, 0}));
  EXPECT_GT(g.lineCount(), 1);
}

TEST(TextGeneratorTest, AlignmentPlacesLinesInTheRect) {
  TextGenerator g;
  const std::u16string text = u"Hi";
  struct Case {
    TextAnchor anchor;
    float left;  // expected x of the first character, from the rect's left edge as a share of free room
    float top;   // expected share of free vertical room above the line
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        Case{TextAnchor::LowerRight, 1, 1}, Case{TextAnchor::UpperRight, 1, 0}}) {
    g.Populate(text, Settings({400, 200}, c.anchor));
    const float width = g.textWidth(), height = static_cast<float>(g.lines()[0].height);
    // Free room is the rect less the text. Centred, a share of 0.5 gives x = -200 + (400 - width)
    // / 2, which is minus half the width. The height works the same way downwards from 100, as y
    // points up.
    EXPECT_NEAR(g.characters()[0].cursorPos.x, -200 + (400 - width) * c.left, 1.f);
    EXPECT_NEAR(g.lines()[0].topY, 100 - (200 - height) * c.top, 1.f);
  }
}

TEST(TextGeneratorTest, TruncationDropsLinesBelowTheRectButKeepsTheFirst) {
  TextGenerator g;
  const std::u16string text = u"one\ntwo\nthree";
  TextGenerationSettings s = Settings({400, 100});
  g.Populate(text, s);
  const int lineHeight = g.lines()[0].height;
  ASSERT_LT(lineHeight * 2, 100 + lineHeight) << "fixture: two lines fit, three do not";
  // The first two lines with their line feeds are units 0 to 7, so 8 are visible, but only the six
  // letters have quads.
  EXPECT_EQ(g.characterCountVisible(), static_cast<int>(text.find(u"three")));
  EXPECT_EQ(Quads(g), 6);
  g.Populate(text, Settings({400, 10}));
  EXPECT_EQ(g.characterCountVisible(), 4) << "the first line shows even when nothing fits";
  // The rect is still 400 x 100, but overflow keeps the third line: 3 + 3 + 5 letters make 11
  // quads.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  g.Populate(text, s);
  EXPECT_EQ(Quads(g), 11);
}

TEST(TextGeneratorTest, SizeTagsAndLineSpacingChangeLineHeights) {
  TextGenerator g;
  g.Populate(u"a\nb", Settings());
  const float plain = g.lines()[0].topY - g.lines()[1].topY;
  // The size tag closes before the line feed, so b keeps size 40 and only the first line grows.
  g.Populate(u"<size=80>a</size>\nb", Settings());
  EXPECT_GT(g.lines()[0].height, g.lines()[1].height);
  TextGenerationSettings spaced = Settings();
  spaced.lineSpacing = 2;
  g.Populate(u"a\nb", spaced);
  EXPECT_NEAR(g.lines()[0].topY - g.lines()[1].topY, plain * 2, 1.f);
}

TEST(TextGeneratorTest, ScaleFactorRasterisesLargerAndReportsGeneratorPixels) {
  TextGenerator g;
  const float atOne = g.GetPreferredWidth(u"Scale", Settings());
  TextGenerationSettings doubled = Settings();
  doubled.scaleFactor = 2;
  // The width comes back in scaled pixels and is not divided by the factor; a tenth of the plain
  // width is allowed as difference.
  EXPECT_NEAR(g.GetPreferredWidth(u"Scale", doubled), atOne * 2, atOne * 0.1f);
}

TEST(RichTextTest, RecognisesOnlyWellFormedKnownTags) {
  struct Case {
    std::u16string text;
    int markupUnits;
  };
  // Counts cover both tags: 12 + 8 for the short colour, 9 + 7 for the size. An unclosed opening
  // tag still counts, but a closing tag with no opening one stays plain text, as do a colour name
  // and an empty href.
  for (const Case& c : {Case{u"<b>x</b>", 7}, Case{u"<color=#0f0>x</color>", 20}, Case{u"<size=20>x</size>", 16},
                        Case{u"<i>x</i>", 0}, Case{u"<color=red>x</color>", 0}, Case{u"x</b>", 0},
                        Case{u"<b>x", 3}, Case{u"<a href=1>x</a>", 14}, Case{u"<a href=>x</a>", 0},
                        Case{u"x</a>", 0}, Case{u"<B>x</B>", 7}}) {
    const std::vector<CharStyle> styles = ParseRichText(c.text, false);
    const int markup = static_cast<int>(std::count_if(styles.begin(), styles.end(), [](const CharStyle& s) { return s.markup; }));
    EXPECT_EQ(markup, c.markupUnits) << std::string(c.text.begin(), c.text.end());
  }
  const std::vector<CharStyle> nested = ParseRichText(u"<color=#ff000080><b>x</color>y</b>", false);
  // The colour tag is 17 units long, so unit 19 is the last of the bold tag and unit 28 the last
  // of the closing colour tag. A tag's own units are thus expected to carry the style in force
  // after it.
  EXPECT_TRUE(nested[19].bold);
  ASSERT_TRUE(nested[19].color.has_value());
  EXPECT_NEAR(nested[19].color->a, 128 / 255.f, 1e-6f);
  EXPECT_TRUE(nested[28].bold) << "bold outlives the colour closed inside it";
  EXPECT_FALSE(nested[28].color.has_value());
}

TEST(RichTextTest, LinkAnchorsTakeNoRoom) {
  // A link label's source is measured with its anchors, so they must not widen it.
  TextGenerator g;
  EXPECT_FLOAT_EQ(g.GetPreferredWidth(u"<a href=1><color=#969696>No, thanks</color></a>", Settings()),
                  g.GetPreferredWidth(u"No, thanks", Settings()));
}

TEST(RichTextTest, ReadsHtmlColours) {
  EXPECT_EQ(ParseHtmlColor(u"#969696"), Color::Bytes(150, 150, 150));
  EXPECT_EQ(ParseHtmlColor(u"#FF0000FF"), Color::Bytes(255, 0, 0, 255));
  // In the short form each digit is doubled, so 8 becomes hex 88, which is 136. Five digits, or a
  // missing hash sign, give no colour.
  EXPECT_EQ(ParseHtmlColor(u"#f008"), Color::Bytes(255, 0, 0, 136));
  EXPECT_FALSE(ParseHtmlColor(u"#12345").has_value());
  EXPECT_FALSE(ParseHtmlColor(u"969696").has_value());
}

class TextComponentTest : public UiTest {};

TEST_F(TextComponentTest, MeshMatchesTheGeneratorInCanvasUnitsAndReportsPreferredSizes) {
  Screen::SetSize(540, 960);  // scale 0.5: glyphs rasterise at half size
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect(canvas->transform(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200}});
  Text* label = rt->gameObject()->AddComponent<Text>();
  label->SetFontSize(60);
  label->SetText("Level 12");
  // The frame lays out the canvas and builds the mesh that the checks below read.
  engine.RunFrame();
  EXPECT_FLOAT_EQ(label->pixelsPerUnit(), 0.5f);
  EXPECT_EQ(label->mesh().vertices.size(), 4u * 7);  // the space draws nothing
  EXPECT_EQ(label->mesh().indices.size(), 6u * 7);
  const TextGenerator& g = label->cachedTextGenerator();
  // The generator works in screen pixels and the mesh in canvas units, so at 0.5 pixels per unit
  // each generator value doubles.
  EXPECT_FLOAT_EQ(label->mesh().vertices[0].position.x, g.verts()[0].position.x * 2);
  const float wide = label->preferredWidth();
  EXPECT_NEAR(wide, g.textWidth() * 2, 0.01f);
  label->SetText("Level 1200");
  // No frame runs after the text changes, so the preferred sizes must follow the new text at once.
  EXPECT_GT(label->preferredWidth(), wide);
  label->SetText("Level 1200 and a good deal more text than fits on one line of this label");
  // The label is 600 units wide; a height above twice the font size shows that the long text
  // wrapped.
  EXPECT_GT(label->preferredHeight(), 2 * 60);
}

}  // namespace
}  // namespace engine::testing
