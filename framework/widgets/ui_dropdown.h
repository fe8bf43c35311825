#pragma once
// A drop-down list made of a toggle button, a list object and option texts whose objects carry
// buttons. Choosing an option closes the list, shows the option's text in the label, hides the
// chosen option in the list and raises onValueChanged with its index. Needs at least two options.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIButton;

/// A dropdown list of texts, each option a button.
class UIDropdown : public engine::Behaviour {
 public:
  /// Told the index of the option chosen.
  using DropdownEvent = engine::UIEvent<int>;

  /// The option list, shown while open.
  engine::Ref<engine::GameObject> group;
  /// Opens and closes the list.
  engine::Ref<UIButton> button;
  /// Shows the selected option's text.
  engine::Ref<engine::Text> lb_selected;
  /// The option texts; each option's object (the text's or an ancestor's) carries a UIButton.
  std::vector<engine::Ref<engine::Text>> lb_options;

  DropdownEvent& onValueChanged() { return m_OnValueChanged; }
  int selected() const { return m_selected; }

  /// Selects `selected` when it is 0 or more, then refreshes the display with the list closed.
  void Reset(int selected);
  /// Runs `callback` at the end of the current frame.
  void WaitForFrame(std::function<void()> callback);
  /// The open-close button and the option buttons.
  void OnClickButton(UIButton& toggle);
  void OnClickOption(UIButton& option);
  /// Hides the list, shows the selected text and every option but the selected one.
  void SetDirty();

  void Awake() override;

 private:
  UIButton* OptionButton(size_t index) const;

  int m_selected = 0;
  DropdownEvent m_OnValueChanged;
};
