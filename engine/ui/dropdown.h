#pragma once
// A button showing the chosen option in its caption that opens a list of the options. The list is
// the template object (kept inactive): its item, the object holding itemText and a Toggle, is
// copied once per option while the list is open; choosing one sets the value and closes it.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
  };

  UIEvent<int> onValueChanged;

  RectTransform* templateRect() const;
  void SetTemplate(RectTransform* list);
  Text* captionText() const;
  void SetCaptionText(Text* text);
  Text* itemText() const;
  void SetItemText(Text* text);

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int value() const { return value_; }
  /// Clamps to the options; refreshes the caption; raises onValueChanged when it changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();

  bool isShown() const { return shown_; }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData& data) override;
  void Start() override;

 private:
  void Set(int value, bool notify);

  Ref<RectTransform> template_;
  Ref<Text> captionText_;
  Ref<Text> itemText_;
  std::vector<OptionData> options_;
  std::vector<Ref<GameObject>> items_;
  int value_ = 0;
  bool shown_ = false;
};

}  // namespace engine
