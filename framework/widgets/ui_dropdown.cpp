/*
 * Turns a set of option labels and a toggle button into a dropdown. Awake wires the buttons, a
 * pressed option sets m_selected and tells the listeners, and SetDirty brings the list and the
 * caption in line with m_selected.
 */
#include "framework/widgets/ui_dropdown.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/widgets/ui_button.h"

namespace {

engine::Routine AtEndOfFrame(std::function<void()> callback) {
  co_await engine::WaitForEndOfFrame();
  if (callback) callback();
}

}  // namespace

void UIDropdown::Awake() {
  if (lb_options.size() < 2) {
    // Returning here leaves the toggle unwired too, so the list cannot be opened by it.
    engine::Log::Error("下拉列表选项个数至少2个!!!");
    return;
  }
  for (size_t i = 0; i < lb_options.size(); ++i) {
    if (UIButton* option = OptionButton(i)) {
      // The index stored as the key is how OnClickOption learns which option was pressed.
      option->OnClick([this](UIButton& pressed) { OnClickOption(pressed); }).SetKey(static_cast<int>(i));
    }
  }
  m_selected = 0;
  if (button) button->OnClick([this](UIButton& pressed) { OnClickButton(pressed); });
}

UIButton* UIDropdown::OptionButton(size_t index) const {
  engine::Text* text = lb_options[index].Get();
  return text ? text->gameObject()->GetComponentInParent<UIButton>() : nullptr;
}

void UIDropdown::OnClickButton(UIButton& /*toggle*/) {
  if (group) group->SetActive(!group->activeSelf());
}

void UIDropdown::OnClickOption(UIButton& option) {
  m_selected = option.Key;
  // Listeners run while the list is still open; SetDirty comes after them, so a selection changed
  // by a listener is the one shown.
  m_OnValueChanged.Invoke(m_selected);
  SetDirty();
}

void UIDropdown::SetDirty() {
  if (group) group->SetActive(false);
  // A negative selection becomes a huge unsigned number and fails the range check below.
  const auto selected = static_cast<size_t>(m_selected);
  if (lb_selected && selected < lb_options.size() && lb_options[selected]) {
    lb_selected->SetText(lb_options[selected]->text());
  }
  for (size_t i = 0; i < lb_options.size(); ++i) {
    // The chosen option is hidden, since the caption already shows it.
    if (UIButton* option = OptionButton(i)) option->gameObject()->SetActive(i != selected);
  }
}

void UIDropdown::Reset(int selected) {
  // A negative argument keeps the current selection and just refreshes; listeners are not told in
  // either case.
  if (selected >= 0) m_selected = selected;
  SetDirty();
}

void UIDropdown::WaitForFrame(std::function<void()> callback) { StartCoroutine(AtEndOfFrame(std::move(callback))); }
