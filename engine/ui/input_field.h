#pragma once
// An editable single line. Tapping it selects it and takes focus; while focused it reads the
// frame's typed text (Input::inputString) and Backspace, Delete, Left, Right, Home, End and Return
// (which ends editing). The text shows in the text child (rich text off there, so records match
// the typed units), the placeholder while the text is empty, and a blinking caret child.
#include <string>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  ContentType contentType = ContentType::Standard;
  /// Most UTF-16 units the text may hold; 0 means no limit.
  int characterLimit = 0;
  /// Blinks per second; 0 keeps the caret on.
  float caretBlinkRate = 0.85f;
  float caretWidth = 3;
  Color caretColor = Color::Bytes(50, 50, 50);

  const std::string& text() const { return text_; }
  /// Replaces the text (trimmed to the limit); raises onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  Text* textComponent() const;
  void SetTextComponent(Text* text);
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* placeholder);
  bool isFocused() const { return focused_; }
  /// Caret index in UTF-16 units of the text.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  /// Whether the caret shows this frame (focused, and in the visible half of a blink).
  bool caretVisible() const;

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Insert(char32_t c);
  void DeleteBefore();
  void DeleteAfter();
  void Refresh();
  void PlaceCaret();
  bool Accepts(char32_t c, const std::u16string& before) const;

  std::string text_;
  std::u16string text16_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<Image> caretGraphic_;
  bool focused_ = false;
  int caret_ = 0;
  float blinkStart_ = 0;
};

}  // namespace engine
