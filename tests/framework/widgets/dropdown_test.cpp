// UIDropdown built from a template: choosing an option, resetting, and too few options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/widgets/ui_button.h"
#include "framework/widgets/ui_dropdown.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// Builds a dropdown from template text and drives it by calling its buttons' click handlers
// directly, with no pointer input. Build parses and instantiates the template and keeps the result
// in root; Option, Selected and Shown look objects up by path from root, so Build has to run
// first. The tests follow a choice through the raised index, the label and the list, then a reset
// by index, and last a single option that leaves the buttons without handlers.
class DropdownTest : public ViewsTest {
 protected:
  UIDropdown* Build(const std::vector<std::string>& options) {
    std::string children, refs;
    // The generated names tie three places together: the child under List, the label reference in
    // refs and the path used by Option. Index 1 gives the child Option1 and the reference
    // List/Option1/Label.
    for (size_t i = 0; i < options.size(); ++i) {
      const std::string name = "Option" + std::to_string(i);
      if (i) children += ',';
      children += R"({"name": ")" + name +
                  R"(", "components": [{"type": "UIButton"}], "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" +
                  options[i] + R"("}]}]})";
      if (i) refs += ',';
      refs += R"({"ref": "List/)" + name + R"(/Label"})";
    }
    const std::string text = R"({"name": "Dropdown", "components": [{"type": "UIDropdown", "group": {"ref": "List"},
      "button": {"ref": "Toggle"}, "lb_selected": {"ref": "Selected"}, "lb_options": [)" + refs + R"(]}],
      "children": [{"name": "Toggle", "components": [{"type": "UIButton"}]},
                   {"name": "Selected", "components": [{"type": "Text"}]},
                   {"name": "List", "active": false, "children": [)" + children + "]}]}";
    auto templ = engine::Template::Parse(text, "dropdown");
    EXPECT_TRUE(templ.Ok()) << templ.ErrorText();
    root = *engine::Instantiate(**templ);
    return root->GetComponent<UIDropdown>();
  }
  UIButton* Option(int i) {
    return root->transform()->Find("List/Option" + std::to_string(i))->gameObject()->GetComponent<UIButton>();
  }
  std::string Selected() { return root->transform()->Find("Selected")->gameObject()->GetComponent<engine::Text>()->text(); }
  // Reads the option's own flag, not its parent's, so an option can be checked while the list
  // itself is closed.
  bool Shown(int i) { return Option(i)->gameObject()->activeSelf(); }

  engine::GameObject* root = nullptr;
};

TEST_F(DropdownTest, ChoosingAnOptionShowsItAndHidesItInTheList) {
  UIDropdown* dropdown = Build({"A", "B", "C"});
  std::vector<int> raised;
  dropdown->onValueChanged().AddListener([&](int index) { raised.push_back(index); });
  dropdown->button->onClick()(*dropdown->button);
  EXPECT_TRUE(dropdown->group->activeSelf());
  EXPECT_EQ(Selected(), "") << "creation does not refresh the label";

  Option(1)->onClick()(*Option(1));
  EXPECT_EQ(raised, (std::vector<int>{1}));
  EXPECT_EQ(Selected(), "B");
  EXPECT_FALSE(dropdown->group->activeSelf());
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));

  // An index of -1 leaves the selection at 1, while 2 selects "C" and brings option 1 back into
  // the list.
  dropdown->Reset(-1);
  EXPECT_EQ(dropdown->selected(), 1);
  dropdown->Reset(2);
  EXPECT_EQ(Selected(), "C");
  EXPECT_TRUE(Shown(1));
}

TEST_F(DropdownTest, FewerThanTwoOptionsStayInert) {
  UIDropdown* dropdown = Build({"Only"});
  EXPECT_TRUE(log.HasError("下拉列表选项个数至少2个!!!"));
  // The handler slot converts to false while nothing is set in it.
  EXPECT_FALSE(static_cast<bool>(dropdown->button->onClick()));
  EXPECT_FALSE(static_cast<bool>(Option(0)->onClick()));
}

}  // namespace
}  // namespace views_testing
