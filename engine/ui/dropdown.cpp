/*
 * Holds a list of options and a chosen index, mirrors the choice in the caption, and opens the
 * list by copying an item object once per option. The item is the object with the nearest Toggle
 * at or above the item text. Each copy's toggle listener sets the value and then calls Hide, which
 * destroys the copies. SetOptions and both value setters pass through Set, which keeps the index
 * in range.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

RectTransform* Dropdown::templateRect() const { return template_.Get(); }
Text* Dropdown::captionText() const { return captionText_.Get(); }
Text* Dropdown::itemText() const { return itemText_.Get(); }

void Dropdown::SetTemplate(RectTransform* list) {
  template_ = list;
  if (list) list->gameObject()->SetActive(false);
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::SetItemText(Text* text) { itemText_ = text; }

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  Set(value_, false);
  // Set returns early when the index stays the same, yet the text at that index may be new.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, because
  // clamp needs an upper bound that is not below the lower one.
  value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (value == value_) return;
  // The value and caption are updated before the event, so listeners read the new state.
  value_ = value;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText_.Get()) {
    caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text : "");
  }
}

void Dropdown::Start() {
  if (RectTransform* list = template_.Get()) list->gameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::Show() {
  RectTransform* list = template_.Get();
  Text* label = itemText_.Get();
  Toggle* itemToggle = label ? label->gameObject()->GetComponentInParent<Toggle>() : nullptr;
  if (shown_ || !IsActive() || !IsInteractable() || !list || !itemToggle) return;
  GameObject* item = itemToggle->gameObject();
  // The item is only a pattern: it is switched off while its copies appear under the same parent.
  item->SetActive(false);
  list->gameObject()->SetActive(true);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    Result<GameObject*> copy = Instantiate(item, item->transform()->parent());
    if (!copy) {
      // A failed copy ends the loop, but the list stays open with the items made so far and Hide
      // still removes them.
      Log::Error("dropdown item: " + copy.ErrorText());
      break;
    }
    GameObject* made = *copy;
    made->SetName("Item " + std::to_string(i) + ": " + options_[static_cast<size_t>(i)].text);
    made->SetActive(true);
    if (Text* t = made->GetComponentInChildren<Text>()) t->SetText(options_[static_cast<size_t>(i)].text);
    if (Toggle* toggle = made->GetComponent<Toggle>()) {
      toggle->SetIsOnWithoutNotify(i == value_);
      // The reference is tested when the listener runs, since the dropdown may be gone by then.
      Ref<Dropdown> self(this);
      // The toggle's new state is ignored: clicking the current option still closes the list, and
      // SetValue raises nothing for an equal value.
      toggle->onValueChanged.AddListener([self, i](bool) {
        if (!self) return;
        self->SetValue(i);
        self->Hide();
      });
    }
    items_.emplace_back(made);
  }
  shown_ = true;
}

void Dropdown::Hide() {
  if (!shown_) return;
  for (const Ref<GameObject>& item : items_) {
    if (!item) continue;
    // Switched off first, so the copy disappears at once whenever the destruction takes effect.
    item->SetActive(false);
    GameObject::Destroy(item.Get());
  }
  items_.clear();
  if (RectTransform* list = template_.Get()) list->gameObject()->SetActive(false);
  shown_ = false;
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (shown_) Hide();
  else Show();
}

}  // namespace engine
