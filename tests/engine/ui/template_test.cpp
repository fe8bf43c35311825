// UI built from templates: rect transforms in the transform block, graphics and widgets with
// their fields and references, and copies of live UI objects keeping their layout.
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// The tests below look objects up by these names, and the button's ref finds its graphic by the
// name Play. Colours appear both as a hex string and as an array, so both forms are read. The key
// type already names the component, so the image's own type goes under imageType; 2 is Filled, and
// alignment 4 is MiddleCenter.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "matchWidthOrHeight": 1},
                 {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Play",
     "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                   "sizeDelta": [400, 120], "anchoredPosition": [0, 200]},
     "components": [{"type": "Image", "color": "#2080ff", "imageType": 2, "fillAmount": 0.25},
                    {"type": "Button", "targetGraphic": {"ref": "Play"}, "pressedColor": [0.5, 0.5, 0.5, 1]}],
     "children": [
       {"name": "Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "text": "Play", "fontSize": 48, "alignment": 4, "color": [1, 1, 1, 1]}]}
     ]}
  ]
})";

// The base constructor calls RegisterUiComponents before each test body, ahead of any Instantiate
// that names a UI component.
class TemplateTest : public UiTest {};

// Goes from parsing to building to one frame of layout, then reads the values back from the live
// objects. Parsing and building each return a result that is asserted before it is dereferenced.
TEST_F(TemplateTest, BuildsAScreenWithRectsWidgetsAndReferences) {
  auto templ = Template::Parse(kScreen, "Screen");
  ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
  auto built = Instantiate(**templ);
  ASSERT_TRUE(built.Ok()) << built.ErrorText();
  GameObject* screen = *built;
  engine.RunFrame();

  Canvas* canvas = screen->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 3);
  // The cast fails if the child was built with a plain transform, so this also proves that the
  // transform block's type was honoured.
  auto* play = dynamic_cast<RectTransform*>(screen->transform()->Find("Play"));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->sizeDelta(), glm::vec2(400, 120));
  // Bottom-centre anchor, 200 up: the button's bottom edge 200 units above the screen's bottom.
  EXPECT_NEAR(play->GetWorldCorners()[0].y, 200, 0.01f);
  // The button is 400 wide with its pivot in the middle of its bottom edge, so its left edge is
  // 200 left of the screen centre, at 340. Units equal pixels here because the screen has the
  // scaler's reference size.
  EXPECT_NEAR(play->GetWorldCorners()[0].x, 540 - 200, 0.01f);
  Image* image = play->GetComponent<Image>();
  EXPECT_EQ(image->type(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(image->color(), Color::Bytes(0x20, 0x80, 0xff));
  Button* button = play->GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic(), image);
  EXPECT_EQ(button->colors.pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
  Text* label = screen->transform()->Find("Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "Play");
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  // The label stretches over the button with a zero sizeDelta, so it takes the button's full
  // width.
  EXPECT_EQ(label->rectTransform()->rect().width, 400);

  // Copies the live button, not the template, under the same screen. The layout values must match
  // the source.
  auto copy = Instantiate(play->gameObject(), screen->transform());
  ASSERT_TRUE(copy.Ok()) << copy.ErrorText();
  auto* copied = dynamic_cast<RectTransform*>((*copy)->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->anchorMin(), play->anchorMin());
  EXPECT_EQ(copied->anchoredPosition(), play->anchoredPosition());
  // A pointer copied as it stands would still name the first button's image, and the copy would
  // then tint the wrong object.
  EXPECT_EQ((*copy)->GetComponent<Button>()->targetGraphic(), (*copy)->GetComponent<Image>())
      << "references inside the copy point into the copy";
}

// The JSON itself is valid, so parsing succeeds and the error comes only from Instantiate. The
// message has to tell the writer where the transform belongs.
TEST_F(TemplateTest, AMisplacedRectTransformIsAnError) {
  auto templ = Template::Parse(R"({"name": "X", "components": [{"type": "RectTransform"}]})", "X");
  ASSERT_TRUE(templ.Ok());
  auto built = Instantiate(**templ);
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorText().find("RectTransform belongs under \"transform\""), std::string::npos) << built.ErrorText();
}

}  // namespace
}  // namespace engine::testing
