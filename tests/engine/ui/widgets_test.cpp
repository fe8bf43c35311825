// Widgets driven by pointer and keyboard: input-field typing, scroll-rect dragging with its
// elastic edges, toggles in a group, sliders and the dropdown.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Base for the tests below: it makes the event system and the canvas that their widgets hang from.
// A derived fixture has to call this SetUp before its own work, because canvas is null until then.
class WidgetTest : public UiTest {
 protected:
  void SetUp() override {
    MakeEventSystem();
    canvas = MakeCanvas();
  }
  // The whole string is queued and handled in a single frame, so a field gets one Type call as one
  // batch of characters.
  void Type(const std::string& text) {
    Input::QueueText(text);
    engine.RunFrame();
  }
  // Press and release fall in separate frames, so a second Key call with the same code counts as a
  // new press. Three calls with Backspace therefore delete three characters.
  void Key(KeyCode key) {
    Input::QueueKey(key, true);
    engine.RunFrame();
    Input::QueueKey(key, false);
    engine.RunFrame();
  }
  Canvas* canvas = nullptr;
};

class InputFieldTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Image* box = MakeImage(canvas->transform(), "Input", {0, 0}, {600, 100});
    field = box->gameObject()->AddComponent<InputField>();
    // The anchors stretch the text over the box and the size of -20 narrows it, so it is 580 wide
    // inside the 600 of the box.
    text = MakeRect(box->transform(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}})->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    placeholder = MakeRect(box->transform(), "Placeholder", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}})->gameObject()->AddComponent<Text>();
    placeholder->SetText("Enter name...");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
    engine.RunFrame();
  }
  // The engine outlives this fixture's members, and a focused field ends its edit as it goes.
  void TearDown() override {
    // Both listeners capture this and push into changes and ended, so an edit that ended after the
    // fixture is gone would write into destroyed vectors.
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndShowsInTheTextChild) {
  // Nothing has focus yet, so this text is dropped and the placeholder stays. The tap on the box
  // is what gives the field its focus.
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
  Tap(At({0, 0}));
  ASSERT_TRUE(field->isFocused());
  Type("Ab");
  Type("c<b>");
  EXPECT_EQ(field->text(), "Abc<b>");
  EXPECT_EQ(text->text(), "Abc<b>");
  EXPECT_FALSE(text->supportRichText()) << "typed tags show as typed";
  EXPECT_FALSE(placeholder->enabled());
  // The caret counts characters, tags included: "Abc<b>" has six, and the caret stands behind the
  // last one.
  EXPECT_EQ(field->caretPosition(), 6);
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Abc");
  // One notice comes per frame that changed the text, not per character: two for the two Type
  // calls and three for the Backspaces. "ignored" left no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ab", "Abc<b>", "Abc<b", "Abc<", "Abc"}));
  // The caret steps from 3 to 2, so "x" lands between "b" and "c". It then stands at 3, in front
  // of "c", which is the character Delete takes away.
  Key(KeyCode::Left);
  Type("x");
  EXPECT_EQ(field->text(), "Abxc");
  Key(KeyCode::Delete);
  EXPECT_EQ(field->text(), "Abx");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Abx"}));
}

TEST_F(InputFieldTest, TheCaretStandsAfterTheTypedTextAndBlinks) {
  Tap(At({0, 0}));
  Type("Hello");
  // The caret is looked up as a child of the text object, so its local position can be compared
  // with the text's own character positions.
  Transform* caret = text->transform()->Find("Input Input Caret");
  ASSERT_NE(caret, nullptr);
  const TextGenerator& g = text->cachedTextGenerator();
  // "Hello" fills the entries 0 to 4. Entry 5 is the end position, where the next letter would
  // start. The generator works in pixels, hence the division by pixelsPerUnit before comparing
  // with a local position.
  const float afterText = g.characters()[5].cursorPos.x;
  EXPECT_NEAR(caret->localPosition().x, afterText / text->pixelsPerUnit(), 0.5f);
  EXPECT_GT(afterText, g.characters()[0].cursorPos.x);
  bool seenOn = false, seenOff = false;
  // The blink is sampled frame by frame, long enough to meet both the shown and the hidden phase
  // whatever phase it starts in.
  for (int i = 0; i < 90; ++i) {
    engine.RunFrame();
    (field->caretVisible() ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn && seenOff);
  Tap(At({0, 500}));  // elsewhere: focus is lost, the caret hides
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(caret->gameObject()->activeSelf());
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterWhatIsTyped) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  Tap(At({0, 0}));
  // Traced through the filter: "-", "1", "2" and "3" are kept, "a" and "." are refused, and "456"
  // is cut because the four places are taken. The minus sign counts toward the limit.
  Type("-1a2.3456");
  EXPECT_EQ(field->text(), "-123");
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  // This is the fifth Backspace for four characters, so it meets an empty field and must change
  // nothing.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
  // The limit holds for text set from code as well, not just for typing: six digits come back as
  // four.
  field->SetText("123456");
  EXPECT_EQ(field->text(), "1234");
}

class ScrollRectTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Image* view = MakeImage(canvas->transform(), "Scroll", {0, 0}, {400, 400});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content is tied to the top edge of the view with its pivot at its own top. At y 0 the
    // tops meet, and with 1200 of content in a view of 400 it can scroll up to y 800.
    content = MakeRect(view->transform(), "Content", {{0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1}});
    scroll->SetContent(content);
    scroll->horizontal = false;
    engine.RunFrame();
  }
  // Moves in equal steps and leaves the pointer pressed, so the caller must Release it. From -100
  // to 150 in 5 steps the pointer visits -50, 0, 50, 100 and 150.
  void Drag(float fromY, float toY, int steps) {
    Press(At({0, fromY}));
    for (int i = 1; i <= steps; ++i) Move(At({0, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)}));
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
  // The pointer travels 250, well inside the range of 0 to 800, so the content follows it one to
  // one with no elastic loss.
  Drag(-100, 150, 5);
  EXPECT_NEAR(content->anchoredPosition().y, 250, 0.01f);
  EXPECT_EQ(content->anchoredPosition().x, 0) << "not horizontal";
  Release(At({0, 150}));
  EXPECT_GT(scroll->velocity().y, 0) << "released while moving";
  engine.RunSeconds(3);
  EXPECT_GT(content->anchoredPosition().y, 250) << "inertia carries it on";
  EXPECT_LE(content->anchoredPosition().y, 800.01f) << "and the elastic edge holds it at the end";
  EXPECT_NEAR(scroll->velocity().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, PastTheEdgeTheContentStretchesLessAndSpringsBack) {
  // Without inertia the release adds no speed of its own, so what moves the content afterwards is
  // the spring alone.
  scroll->inertia = false;
  Drag(100, -100, 4);  // pulls the top of the content 200 below the top of the view
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200) << "elastic: less than the pointer moved";
  Release(At({0, -100}));
  engine.RunSeconds(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

  // The same drag with clamped movement may not leave the edge at all, so y stays at 0 even while
  // the pointer is held.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(100, -100, 4);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
  Release(At({0, -100}));
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "at the top";
  // The vertical value is 1 at y 0 and falls to 0 at y 800, so 0.5 puts the content at 400.
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(content->anchoredPosition().y, 800, 0.01f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01f);
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
  ToggleGroup* group = GameObject::Create("Group", canvas->transform())->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    Image* box = MakeImage(canvas->transform(), "Toggle" + std::to_string(i), {static_cast<float>(i) * 200, 0}, {100, 100});
    Toggle* t = box->gameObject()->AddComponent<Toggle>();
    // The first toggle is switched on before it joins the group and without a notice, so the group
    // starts with exactly one on.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->SetGraphic(MakeImage(box->transform(), "Check", {0, 0}, {50, 50}));
    toggles.push_back(t);
  }
  engine.RunFrame();
  // The boxes are centred at x 0, 200 and 400, so this tap hits the third one, and the group
  // switches the first one off.
  Tap(At({400, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // The mark is hidden by a tint alpha of 0, so its object stays in place.
  EXPECT_FLOAT_EQ(toggles[0]->graphic()->tintColor().a, 0) << "the check mark hides";
  Tap(At({400, 0}));
  EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
  // Until now a tap on the one active toggle was refused. With this flag the same tap switches it
  // off and leaves the group with none on.
  group->allowSwitchOff = true;
  Tap(At({400, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderFollowsThePointerAndDrivesAFilledImage) {
  RectTransform* area = MakeRect(canvas->transform(), "Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
  area->gameObject()->AddComponent<Image>();
  Slider* slider = area->gameObject()->AddComponent<Slider>();
  Image* fill = MakeRect(area, "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}})->gameObject()->AddComponent<Image>();
  // For a filled image the slider sets fillAmount, which the last check reads.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  slider->SetFillRect(fill->rectTransform());
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  engine.RunFrame();
  Press(At({-100, 0}));  // a quarter of the way
  Move(At({102, 0}));    // drags at once, no threshold
  Release(At({102, 0}));
  // The slider spans x -200 to 200 for values 0 to 10. A press at -100 is 100/400 of the way, or
  // 2.5. The move to 102 is 302/400, or 7.55, which becomes 8. The release at the same spot adds
  // no further notice.
  EXPECT_EQ(values, (std::vector<float>{3, 8})) << "2.5 rounds up to a whole 3";
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.8f);
}

TEST_F(WidgetTest, DropdownListsItsOptionsAndTakesTheChosenOne) {
  Image* box = MakeImage(canvas->transform(), "Dropdown", {0, 500}, {400, 80});
  Dropdown* dropdown = box->gameObject()->AddComponent<Dropdown>();
  Text* caption = MakeRect(box->transform(), "Label", {{0, 0}, {1, 1}, {0, 0}, {0, 0}})->gameObject()->AddComponent<Text>();
  // The list is anchored to the bottom edge of the box with its pivot at its top, so its height of
  // 300 extends downwards.
  RectTransform* list = MakeRect(box->transform(), "Template", {{0, 0}, {1, 0}, {0, 0}, {0, 300}, {0.5f, 1}});
  list->gameObject()->AddComponent<Image>();
  RectTransform* content = MakeRect(list, "Content", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  content->gameObject()->AddComponent<VerticalLayoutGroup>();
  Image* item = MakeImage(content, "Item", {0, 0}, {400, 100});
  item->gameObject()->AddComponent<Toggle>();
  Text* itemLabel = MakeRect(item->transform(), "Item Label", {{0, 0}, {1, 1}, {0, 0}, {0, 0}})->gameObject()->AddComponent<Text>();
  dropdown->SetTemplate(list);
  dropdown->SetCaptionText(caption);
  dropdown->SetItemText(itemLabel);
  dropdown->AddOptions({"Easy", "Normal", "Hard"});
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  engine.RunFrame();
  EXPECT_EQ(caption->text(), "Easy");
  EXPECT_FALSE(list->gameObject()->activeSelf());

  Tap(At({0, 500}));
  ASSERT_TRUE(dropdown->isShown());
  engine.RunFrame();  // the list lays out its new items
  // The original "Item" row stays among the children beside the ones made from it, so it is taken
  // off the count.
  const int items = content->childCount() - 1;
  EXPECT_EQ(items, 3);
  // The list hangs below the box: items of 100 from its top, the third centred 250 below it.
  Tap(At({0, 460 - 250}));
  EXPECT_FALSE(dropdown->isShown());
  // The value is the zero-based index of the option, so the third row reports 2.
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(caption->text(), "Hard");
}

}  // namespace
}  // namespace engine::testing
