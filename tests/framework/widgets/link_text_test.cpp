// Link labels: anchor mark-up converted for layout, hit boxes from the generator's records (or,
// for the older label, from its glyph quads), taps through the event system raising the link's
// name, and colour and underlines read back from headless frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/render/graphics.h"
#include "engine/ui/text.h"
#include "framework/ui_registration.h"
#include "framework/widgets/link_text.h"
#include "framework/widgets/new_link_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kRed{1, 0, 0, 1};
constexpr float kScale = 2;  // canvas units to screen pixels, so boxes must divide the generator's pixels
constexpr int kFontSize = 20;

// Compares red, green and blue only; alpha is ignored. The default tolerance of 0.06 is about 15
// steps of an 8-bit channel, which leaves room for rounding in pixels read back from a frame.
bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// An 800 x 300 headless screen with an overlay canvas at two pixels per unit, its centre at (400, 150),
/// and an event system; labels sit at the canvas centre with their links' names recorded on tap.
class LinkTextTest : public engine::testing::UiTest {
 protected:
  LinkTextTest() {
    // A constructor cannot use ASSERT, so a failed creation is reported and the set-up goes on
    // with graphics left null. PixelAt and everything built on it need a renderer.
    auto made = engine::Graphics::CreateHeadless(800, 300);
    EXPECT_TRUE(made.Ok()) << made.ErrorText();
    if (made) graphics = std::move(*made);
    canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    // At a fixed factor of 2 the 800 x 300 screen is 400 x 150 canvas units, so the default 360 x
    // 80 label fits, reaching from -180 to 180 across and from -40 to 40 upwards.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = kScale;
    MakeEventSystem();
  }

  // Colour, text and listener are set before the frame runs, so that one frame lays out the text
  // and fills the link records and mesh. Tests can therefore read hrefInfos() and boxes straight
  // from the returned label. The label belongs to its game object, and each call puts another one
  // at the same spot.
  template <class T>
  T* MakeLabel(const std::string& text, glm::vec2 size = {360, 80}) {
    engine::RectTransform* rt = MakeRect(canvas->transform(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    T* label = rt->gameObject()->template AddComponent<T>();
    label->SetFontSize(kFontSize);
    label->linkTextColor = kRed;
    label->SetText(text);
    label->onHrefClick().AddListener([this](const std::string& name) { taps.push_back(name); });
    engine.RunFrame();
    return label;
  }

  // Canvas units to screen pixels, with y upwards in both: (0, 0) gives (400, 150) and (-180, 10)
  // gives (40, 170).
  static glm::vec2 ScreenOf(glm::vec2 local) { return glm::vec2(400, 150) + local * kScale; }
  void TapAt(glm::vec2 local) { Tap(ScreenOf(local)); }
  // Hands over the names in tap order and empties the list, so the next check sees only the taps
  // made after this one.
  std::vector<std::string> TakeTaps() { return std::exchange(taps, {}); }
  Color PixelAt(glm::vec2 local) const {
    const glm::vec2 s = ScreenOf(local);
    return graphics->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  /// The middle of the underline band below a box, with the label's settings.
  static glm::vec2 UnderlineCentre(const Rect& box, float extraDrop = 0) {
    // box.y is the bottom edge. With 20-unit text the band runs from box.y - 5 up to box.y - 2
    // (0.15 x 20 = 3 thick), so its middle is box.y - 3.5. A positive extraDrop moves that point
    // further down. Labels with another offset or width need their own sum.
    return {box.center().x, box.y - 5 - extraDrop + 0.15f * kFontSize / 2};
  }
  /// Counts of red and of white pixels over a box.
  std::pair<int, int> RedAndWhite(const Rect& box) const {
    int red = 0, white = 0;
    // Half a canvas unit is one screen pixel at kScale 2, and starting a quarter unit in aims at
    // pixel middles: from x = 0 the samples fall on 400.5, 401.5 and so on, which truncate to
    // pixels 400 and 401.
    for (float y = box.y + 0.25f; y < box.yMax(); y += 0.5f) {
      for (float x = box.x + 0.25f; x < box.xMax(); x += 0.5f) {
        const Color c = PixelAt({x, y});
        // Faint glyph edges count as neither colour: white text at 0.4 coverage fails the
        // red-channel test. Red text over black has almost no green, so it cannot be taken for
        // white.
        if (c.r > 0.5f && c.g < 0.2f) ++red;
        if (c.r > 0.5f && c.g > 0.5f) ++white;
      }
    }
    return {red, white};
  }

  std::unique_ptr<engine::Graphics> graphics;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> taps;
};

// An expected link record. start and end are inclusive positions in the output text, counted in
// UTF-16 units, so an empty link has an end one below its start (0 and -1).
struct HrefCase {
  std::string name;
  int start, end;
  bool lowered = false;
  Color color = kRed;
};

// One source text with the output and records it should give. label becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct MarkupCase {
  const char* label;
  std::string source;
  bool needColor;
  std::u16string output;
  std::vector<HrefCase> hrefs;
};

class LinkMarkupTest : public LinkTextTest, public ::testing::WithParamInterface<MarkupCase> {};

// Calls GetOutputText directly on an empty label, so the records checked are those the conversion
// itself leaves in hrefInfos(), with no layout or frame between.
TEST_P(LinkMarkupTest, OutputTextAndRecords) {
  const MarkupCase& c = GetParam();
  NewLinkText* label = MakeLabel<NewLinkText>("");
  label->SetNeedUnderLineAndTextColor(c.needColor, true);
  EXPECT_EQ(label->GetOutputText(c.source), c.output);
  const auto& infos = label->hrefInfos();
  // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
  ASSERT_EQ(infos.size(), c.hrefs.size());
  for (size_t i = 0; i < infos.size(); ++i) {
    EXPECT_EQ(infos[i].name, c.hrefs[i].name) << i;
    EXPECT_EQ(infos[i].charStartIndex, c.hrefs[i].start) << i;
    EXPECT_EQ(infos[i].charEndIndex, c.hrefs[i].end) << i;
    EXPECT_EQ(infos[i].isAddUnderLineDistance, c.hrefs[i].lowered) << i;
    // 0.002 is less than one 8-bit step (1/255 is about 0.004), so a colour that is one step off
    // fails.
    EXPECT_TRUE(Near(infos[i].linkTextColor, c.hrefs[i].color, 0.002f)) << i;
  }
}

// 150 is 0x96, so this is the #969696 written in the mark-up of the tests.
const Color kGrey = Color::Bytes(150, 150, 150);

// Ranges count the tags that stay in the output. "<color=#FF0000FF>" is 17 units long, so the five
// letters of "agree" are 17 to 21. A kept inner colour lies inside the range: 15 for its tag, 2
// for "No" and 8 for the closing tag make 0 to 24. The emoji takes two UTF-16 units, so the link
// after it starts at 2. Quotes around a name are part of the name.
INSTANTIATE_TEST_SUITE_P(
    Sources, LinkMarkupTest,
    ::testing::Values(
        MarkupCase{"no_anchor", "Read <b>the</b> terms", true, u"Read <b>the</b> terms", {}},
        MarkupCase{"coloured", "<a href=1>agree</a>", true, u"<color=#FF0000FF>agree</color>", {{"1", 17, 21}}},
        MarkupCase{"uncoloured", "<a href=1>agree</a>", false, u"agree", {{"1", 0, 4}}},
        MarkupCase{"inner_colour_kept",
                   "<a href=1><color=#969696>No</color></a>",
                   true,
                   u"<color=#969696>No</color>",
                   {{"1", 0, 24, false, kGrey}}},
        MarkupCase{"unreadable_inner_colour_takes_the_widgets",
                   "<a href=1><color=#xyz>No</a>",
                   true,
                   u"<color=#FF0000FF><color=#xyz>No</color>",
                   {{"1", 17, 30}}},
        MarkupCase{"marker_dropped", "<a href=x><AddUnderLineDistance>go</a>", false, u"go", {{"x", 0, 1, true}}},
        MarkupCase{"two_links_and_text",
                   "I <a href=\"a\">agree</a> or <a href=b>not</a>!",
                   false,
                   u"I agree or not!",
                   {{"\"a\"", 2, 6}, {"b", 11, 13}}},
        MarkupCase{"utf16_units", "\xF0\x9F\x98\x80<a href=1>\xC3\xA9t\xC3\xA9</a>", false, u"\U0001F600\u00E9t\u00E9", {{"1", 2, 4}}},
        MarkupCase{"link_over_a_line_feed", "<a href=1>a\nb</a>", false, u"a\nb", {{"1", 0, 2}}},
        MarkupCase{"empty_link", "<a href=e></a>x", false, u"x", {{"e", 0, -1}}},
        MarkupCase{"unclosed_stays", "<a href=1>agree", true, u"<a href=1>agree", {}},
        MarkupCase{"nameless_stays", "<a href=>agree</a>", true, u"<a href=>agree</a>", {}},
        MarkupCase{"name_with_space_stays", "<a href=a b>agree</a>", true, u"<a href=a b>agree</a>", {}}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.label); });

TEST_F(LinkTextTest, AddedTagIsTheWidgetColourInUpperCaseHex) {
  NewLinkText* label = MakeLabel<NewLinkText>("");
  // Set after the label was built: the conversion reads the field at the time of the call. 0.5 x
  // 255 = 127.5 rounds to 128 (80 in hex) and 0.25 x 255 = 63.75 to 64 (40).
  label->linkTextColor = Color(1, 0.5f, 0, 0.25f);
  EXPECT_EQ(label->GetOutputText("<a href=1>x</a>"), u"<color=#FF800040>x</color>");
}

TEST_F(LinkTextTest, TapOnALinkRaisesItsNameAndElsewhereNothing) {
  NewLinkText* label = MakeLabel<NewLinkText>("Read <a href=terms>terms</a> and <a href=privacy>privacy</a>");
  const auto& infos = label->hrefInfos();
  ASSERT_EQ(infos.size(), 2u);
  ASSERT_EQ(infos[0].boxes.size(), 1u);
  ASSERT_EQ(infos[1].boxes.size(), 1u);
  TapAt(infos[0].boxes[0].center());
  TapAt(infos[1].boxes[0].center());
  // Checks the order as well as the names, and empties the list so that the misses below start
  // from nothing.
  EXPECT_EQ(TakeTaps(), (std::vector<std::string>{"terms", "privacy"}));
  // On "Read", between the links, and below the line.
  const Rect& terms = infos[0].boxes[0];
  TapAt({terms.x - 10, terms.center().y});
  TapAt({(terms.xMax() + infos[1].boxes[0].x) / 2, terms.center().y});
  // Eight units below the box is also below the underline, which ends five units down.
  TapAt({terms.center().x, terms.y - 8});
  EXPECT_TRUE(TakeTaps().empty());
}

TEST_F(LinkTextTest, LinksAreDrawnInTheirColourWithAnUnderline) {
  NewLinkText* label = MakeLabel<NewLinkText>("Read <a href=terms>terms</a>");
  const Rect& box = label->hrefInfos()[0].boxes[0];
  // The plain word, left of the link, drawn in the label's own white.
  const Rect plain{-180, box.y, box.x + 180, box.height};
  // The area runs from the label's left edge at -180 to the link's left edge: with box.x at -130
  // it is 50 wide. The count of white on the next line shows that the area does hold drawn text,
  // so finding no red there means something.
  EXPECT_EQ(RedAndWhite(plain).first, 0);
  EXPECT_GT(RedAndWhite(plain).second, 0);
  const auto [red, white] = RedAndWhite(box);
  EXPECT_GT(red, 0);
  EXPECT_EQ(white, 0);
  EXPECT_TRUE(Near(PixelAt(UnderlineCentre(box)), kRed)) << "underline under the link";
  // One unit, or two pixels, inside the edge, so that rounding at the band's end does not decide
  // the result.
  EXPECT_TRUE(Near(PixelAt({box.x + 1, UnderlineCentre(box).y}), kRed)) << "from its left edge";
  EXPECT_TRUE(Near(PixelAt({box.xMax() - 1, UnderlineCentre(box).y}), kRed)) << "to its right edge";
  EXPECT_TRUE(Near(PixelAt({plain.center().x, UnderlineCentre(box).y}), Color::Black())) << "none under plain text";
}

TEST_F(LinkTextTest, InnerColourColoursTheUnderline) {
  NewLinkText* label = MakeLabel<NewLinkText>("<a href=1><color=#969696>No thanks</color></a>");
  ASSERT_EQ(label->hrefInfos()[0].boxes.size(), 1u);
  const Rect& box = label->hrefInfos()[0].boxes[0];
  // The label's own link colour is red, so a grey band can only come from the inner tag.
  EXPECT_TRUE(Near(PixelAt(UnderlineCentre(box)), kGrey));
  // The box opens at the colour tag, which sits where the first glyph starts.
  const auto& mesh = label->mesh().vertices;
  ASSERT_FALSE(mesh.empty());
  // Two units of slack allow for the gap between a glyph's cell and the left edge of its quad.
  EXPECT_NEAR(mesh[0].position.x, box.x, 2.f);
  TapAt({box.x + 2, box.center().y});
  EXPECT_EQ(TakeTaps(), std::vector<std::string>{"1"});
}

TEST_F(LinkTextTest, LinkOverTwoLinesHasABoxAndAnUnderlineOnEach) {
  NewLinkText* label = MakeLabel<NewLinkText>("See <a href=w>our terms\nof use</a> now");
  const auto& boxes = label->hrefInfos()[0].boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_GT(boxes[0].x, boxes[1].x) << "the first line's part starts after \"See \"";
  // y grows upwards, so the second box's top must not be above the first one's bottom; 0.01
  // absorbs rounding.
  EXPECT_LT(boxes[1].yMax(), boxes[0].y + 0.01f) << "the second box is below the first";
  for (const Rect& box : boxes) {
    EXPECT_TRUE(Near(PixelAt(UnderlineCentre(box)), kRed));
    TapAt(box.center());
  }
  EXPECT_EQ(TakeTaps(), (std::vector<std::string>{"w", "w"}));
  // "now" after the link on the second line is not part of it.
  TapAt({boxes[1].xMax() + 8, boxes[1].center().y});
  EXPECT_TRUE(TakeTaps().empty());
}

// A one-character link has equal start and end positions, the shortest range that still needs a
// box.
TEST_F(LinkTextTest, OneCharacterLinkGetsItsCellAndLaterLinksKeepTheirs) {
  NewLinkText* label = MakeLabel<NewLinkText>("<a href=a>W</a> <a href=b>xy</a>");
  const auto& infos = label->hrefInfos();
  ASSERT_EQ(infos[0].boxes.size(), 1u);
  ASSERT_EQ(infos[1].boxes.size(), 1u);
  const Rect& w = infos[0].boxes[0];
  // The W's glyph quad (the first of the mesh) lies inside its cell, which ends before "xy" begins.
  const auto& mesh = label->mesh().vertices;
  for (int i = 0; i < 4; ++i) {
    // Half a unit is one screen pixel, the slack for a glyph that reaches slightly past its cell
    // at the sides.
    EXPECT_GE(mesh[static_cast<size_t>(i)].position.x, w.x - 0.5f);
    EXPECT_LE(mesh[static_cast<size_t>(i)].position.x, w.xMax() + 0.5f);
    EXPECT_GE(mesh[static_cast<size_t>(i)].position.y, w.y);
    EXPECT_LE(mesh[static_cast<size_t>(i)].position.y, w.yMax());
  }
  EXPECT_GE(infos[1].boxes[0].x, w.xMax());
  // The generator measures lines in screen pixels and boxes are in canvas units: a line of 46
  // pixels gives a box 23 units high.
  EXPECT_NEAR(w.height, static_cast<float>(label->cachedTextGenerator().lines()[0].height) / kScale, 0.01f);
  TapAt(w.center());
  TapAt(infos[1].boxes[0].center());
  EXPECT_EQ(TakeTaps(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LinkTextTest, EmptyOrRepeatedLinksAndBadAnchors) {
  NewLinkText* label = MakeLabel<NewLinkText>("<a href=e></a>go <a href=1>here</a> or <a href=1>there</a>");
  // Uncoloured, so no tag comes before the empty link's (empty) range.
  label->SetNeedUnderLineAndTextColor(false, true);
  // The setter alone does not rebuild the label, so the mesh has to be marked dirty before the
  // frame.
  label->SetVerticesDirty();
  engine.RunFrame();
  const auto& infos = label->hrefInfos();
  // Both links named "1" keep records of their own, and the empty link still takes a place in the
  // list.
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_TRUE(infos[0].boxes.empty()) << "an empty link has nothing to tap";
  ASSERT_EQ(infos[1].boxes.size(), 1u);
  ASSERT_EQ(infos[2].boxes.size(), 1u);
  TapAt(infos[1].boxes[0].center());
  TapAt(infos[2].boxes[0].center());
  EXPECT_EQ(TakeTaps(), (std::vector<std::string>{"1", "1"}));

  // Unclosed and nameless anchors are plain text: nothing to tap, nothing underlined.
  label->SetText("<a href=>x</a> then <a href=1>open");
  engine.RunFrame();
  EXPECT_TRUE(label->hrefInfos().empty());
  // Underline quads are added after the generator's vertices, so equal counts mean that none was
  // added.
  EXPECT_EQ(label->mesh().vertices.size(), label->cachedTextGenerator().verts().size());
  // Both points lie near the top left of the label, which reaches up to 40 and left to -180.
  TapAt({-150, 30});
  TapAt({-100, 30});
  EXPECT_TRUE(TakeTaps().empty());
  EXPECT_EQ(label->text(), "<a href=>x</a> then <a href=1>open") << "the label keeps its source";
}

TEST_F(LinkTextTest, MarkerLowersTheUnderline) {
  NewLinkText* label = MakeLabel<NewLinkText>("<a href=a>plain</a> <a href=b><AddUnderLineDistance>low</a>");
  const auto& mesh = label->mesh().vertices;
  // Two underlines of four vertices each; with fewer, the subtractions below would wrap round.
  ASSERT_GE(mesh.size(), 8u);
  // The two underline quads come last, in link order: their top-left corners.
  const float plainTop = mesh[mesh.size() - 8].position.y, lowTop = mesh[mesh.size() - 4].position.y;
  // 0.205 x 20 is 4.1 units. Tops are compared, and both links share one line, so the marker is
  // the only cause of the difference.
  EXPECT_NEAR(plainTop - lowTop, 0.205f * kFontSize, 0.001f);
  const Rect& box = label->hrefInfos()[0].boxes[0];
  EXPECT_NEAR(plainTop, box.y - 5 + 0.15f * kFontSize, 0.001f);
  EXPECT_TRUE(Near(PixelAt(UnderlineCentre(label->hrefInfos()[1].boxes[0], 0.205f * kFontSize)), kRed));
}

TEST_F(LinkTextTest, SwitchingUnderlineAndColourOffWaitsForTheNextBuild) {
  NewLinkText* label = MakeLabel<NewLinkText>("Read <a href=terms>terms</a>");
  // A copy, because the rebuild below renews the label's records while the old position is still
  // needed for the pixel checks and the tap.
  const Rect box = label->hrefInfos()[0].boxes[0];
  const size_t withLine = label->mesh().vertices.size();
  label->SetNeedUnderLineAndTextColor(false, false);
  engine.RunFrame();
  // The setter only changes flags: the mesh from the last build, underline included, stays on
  // screen until something marks it dirty.
  EXPECT_EQ(label->mesh().vertices.size(), withLine);
  EXPECT_TRUE(Near(PixelAt(UnderlineCentre(box)), kRed));
  label->SetVerticesDirty();
  engine.RunFrame();
  // One link on one line has one underline quad. The colour tag goes in the same build, so the
  // exact difference of four also shows that tags add no vertices.
  EXPECT_EQ(label->mesh().vertices.size(), withLine - 4);
  EXPECT_TRUE(Near(PixelAt(UnderlineCentre(box)), Color::Black()));
  EXPECT_EQ(RedAndWhite(box).first, 0) << "the link in the label's colour";
  TapAt(box.center());
  EXPECT_EQ(TakeTaps(), std::vector<std::string>{"terms"}) << "still a link";
}

TEST_F(LinkTextTest, OlderLabelFindsItsQuadsPastTagsAndSpaces) {
  LinkText* label = MakeLabel<LinkText>("go <b>now</b> <a href=1>agree</a>");
  const auto& infos = label->hrefInfos();
  ASSERT_EQ(infos.size(), 1u);
  // g, o, n, o, w have quads; the spaces and the tags (of <b> and the added colour) have none.
  EXPECT_EQ(infos[0].startIndex, 4 * 5);
  // Indices count vertices, four to a glyph, and the end is inclusive. Five glyphs come before the
  // link and five are in it, so it covers vertices 20 to 39.
  EXPECT_EQ(infos[0].endIndex, 4 * 10 - 1);
  ASSERT_EQ(infos[0].boxes.size(), 1u);
  const Rect& box = infos[0].boxes[0];
  const auto& mesh = label->mesh().vertices;
  EXPECT_FLOAT_EQ(box.x, mesh[20].position.x) << "from the a's quad";
  // The e is the tenth quad, vertices 36 to 39, and 38 is a corner on its right side.
  EXPECT_FLOAT_EQ(box.xMax(), mesh[38].position.x) << "to the e's";
  TapAt(box.center());
  EXPECT_EQ(TakeTaps(), std::vector<std::string>{"1"});
  EXPECT_TRUE(Near(PixelAt({box.center().x, box.y - 5 + 0.15f * kFontSize / 2}), kRed)) << "underlined";
  EXPECT_GT(RedAndWhite(box).first, 0);

  // Alone in the label, the link's five glyphs are the mesh's first twenty vertices.
  label->SetText("<a href=1>agree</a>");
  engine.RunFrame();
  // infos refers to the label's own list, so after the frame it shows the new records without
  // being fetched again.
  EXPECT_EQ(infos[0].startIndex, 0);
  EXPECT_EQ(infos[0].endIndex, 19);
}

TEST_F(LinkTextTest, OlderLabelUnderlinesEachLineOfAWrappedLink) {
  LinkText* label = MakeLabel<LinkText>("See <a href=1>first\nsecond</a> <a href=2></a><a href=3>   </a>x");
  const auto& infos = label->hrefInfos();
  // Links that draw nothing keep their records, so the positions in the list still follow the
  // source text.
  ASSERT_EQ(infos.size(), 3u);
  ASSERT_EQ(infos[0].boxes.size(), 2u);
  EXPECT_TRUE(infos[1].boxes.empty()) << "an empty link draws no glyph";
  EXPECT_TRUE(infos[2].boxes.empty()) << "nor does one of spaces";
  for (const Rect& box : infos[0].boxes) {
    EXPECT_TRUE(Near(PixelAt({box.center().x, box.y - 5 + 0.15f * kFontSize / 2}), kRed));
    TapAt(box.center());
  }
  EXPECT_EQ(TakeTaps(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(LinkTextTest, TemplatesSetTheLinkFields) {
  // A static local runs its initialiser once per process, so repeating this test does not register
  // the types again.
  static const bool registered = [] {
    RegisterFrameworkViewComponents();
    return true;
  }();
  (void)registered;
  auto templ = engine::Template::Parse(R"({"name": "Agree", "transform": {"type": "RectTransform", "sizeDelta": [180, 40]},
    "components": [{"type": "NewLinkText", "text": "<a href=1>agree</a>", "fontSize": 20, "linkTextColor": "#00ff00",
                    "needUnderLine": false, "underLineOffset": -3, "underLineWidth": 0.1}]})",
                                       "Agree");
  ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
  auto built = engine::Instantiate(**templ, canvas->transform());
  ASSERT_TRUE(built.Ok()) << built.ErrorText();
  auto* label = (*built)->GetComponent<NewLinkText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "<a href=1>agree</a>");
  // A six-digit colour leaves alpha at 1, which is why the tag below ends in FF.
  EXPECT_EQ(label->linkTextColor, Color(0, 1, 0, 1));
  EXPECT_FALSE(label->needUnderLine);
  // The template does not mention this field, so it shows the component's default.
  EXPECT_TRUE(label->needLinkTextColor);
  EXPECT_FLOAT_EQ(label->underLineOffset, -3);
  EXPECT_FLOAT_EQ(label->underLineWidth, 0.1f);
  EXPECT_EQ(label->GetOutputText(label->text()), u"<color=#00FF00FF>agree</color>");
}

}  // namespace
