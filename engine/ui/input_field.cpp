/*
 * Edits a line of text from keyboard input and shows it through a label, a placeholder and a caret
 * image. The text is held twice, as UTF-8 in text_ and as UTF-16 in text16_, and caret_ is an
 * index into the UTF-16 form. Typing and deleting change only text16_; Update then brings text_ in
 * line, refreshes the visuals and notifies listeners. Focus decides whether input is read and the
 * caret shown, and it ends through DeactivateInputField whatever the cause.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/base/utf.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-16 stores a code point above 0xFFFF as a high unit followed by a low one. Caret moves and
// deletions check for such pairs so as not to stop between the two.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

Text* InputField::textComponent() const { return textComponent_.Get(); }
Graphic* InputField::placeholder() const { return placeholder_.Get(); }

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

// Replaces the text without applying contentType, which filters typed characters only. Listeners
// are called last, when both text forms, the caret and the label already agree.
void InputField::Set(std::string text, bool notify) {
  std::u16string units = Utf8ToUtf16(text);
  if (characterLimit > 0 && static_cast<int>(units.size()) > characterLimit) {
    units.resize(static_cast<size_t>(characterLimit));
    // The limit counts UTF-16 units, so the cut can fall inside a pair; the leftover high half is
    // dropped and the text ends one unit short of the limit.
    if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
  }
  std::string trimmed = Utf16ToUtf8(units);
  // Compares after trimming: with a limit of 3, setting "abcd" over "abc" changes nothing and
  // notifies nobody.
  if (trimmed == text_) return;
  text_ = std::move(trimmed);
  text16_ = std::move(units);
  caret_ = std::min(caret_, static_cast<int>(text16_.size()));
  if (!focused_) caret_ = static_cast<int>(text16_.size());
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Refresh();
}

// Clamps the position, so callers may pass one step too far at either end, and moves back from the
// middle of a pair. It only stores the index; PlaceCaret moves the image.
void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(text16_.size()));
  if (caret_ > 0 && caret_ < static_cast<int>(text16_.size()) && IsLowSurrogate(text16_[static_cast<size_t>(caret_)])) {
    --caret_;
  }
  blinkStart_ = Time::unscaledTime();
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  const float period = 1.f / caretBlinkRate;
  // The caret shows during the first half of each period: a rate of 2 gives a period of 0.5
  // seconds, with 0.25 visible. Resetting blinkStart_ therefore makes it appear at once.
  return std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5f;
}

void InputField::Start() { Refresh(); }

void InputField::ActivateInputField() {
  if (focused_ || !IsActive() || !IsInteractable()) return;
  // Has to be set before Refresh, because PlaceCaret hides the caret of an unfocused field.
  focused_ = true;
  caret_ = static_cast<int>(text16_.size());
  blinkStart_ = Time::unscaledTime();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Clearing the flag first means onEndEdit fires once per focus, even if deselection and
  // disabling both arrive here or a listener calls back.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
  DeactivateInputField();
  Selectable::OnDeselect(data);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// Only moves the caret; a field that isn't focused yet ignores the click, so focus has to come
// first, through OnSelect or ActivateInputField.
void InputField::OnPointerClick(PointerEventData& data) {
  Text* label = textComponent_.Get();
  if (!focused_ || !label) return;
  const RectTransform* rt = label->rectTransform();
  const std::optional<glm::vec2> local =
      rt ? RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, data.position, data.pressEventCamera())
         : std::nullopt;
  if (!local) return;
  // The caret goes to the character boundary nearest the tap on the tapped line.
  const TextGenerator& gen = label->cachedTextGenerator();
  // Character positions are in the generator's pixels, so the local point is scaled up here;
  // PlaceCaret divides by the same factor on the way back.
  const glm::vec2 p = *local * label->pixelsPerUnit();
  const auto& chars = gen.characters();
  const auto& lines = gen.lines();
  size_t line = 0;
  while (line + 1 < lines.size() && p.y < lines[line].topY - static_cast<float>(lines[line].height)) ++line;
  const int first = lines.empty() ? 0 : lines[line].startCharIdx;
  // On the last line the range includes the index after the final character, so a click to the
  // right of the text can put the caret at the end.
  const int last = line + 1 < lines.size() ? lines[line + 1].startCharIdx : static_cast<int>(text16_.size());
  int best = first;
  for (int i = first; i <= last && i < static_cast<int>(chars.size()); ++i) {
    if (std::abs(chars[static_cast<size_t>(i)].cursorPos.x - p.x) < std::abs(chars[static_cast<size_t>(best)].cursorPos.x - p.x)) {
      best = i;
    }
  }
  SetCaretPosition(best);
  PlaceCaret();
}

bool InputField::Accepts(char32_t c, const std::u16string& before) const {
  // Control characters are refused here; Backspace, Delete and Return are handled as keys in
  // Update.
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber:
      if (c >= U'0' && c <= U'9') return true;
      // A minus sign is taken only at the very start and only if the text has none yet.
      return c == U'-' && caret_ == 0 && before.find(u'-') == std::u16string::npos;
    case ContentType::DecimalNumber:
      if (c >= U'0' && c <= U'9') return true;
      if (c == U'.') return before.find(u'.') == std::u16string::npos;
      return c == U'-' && caret_ == 0 && before.find(u'-') == std::u16string::npos;
  }
  return false;
}

void InputField::Insert(char32_t c) {
  if (!Accepts(c, text16_)) return;
  std::u16string units;
  if (c >= 0x10000) {
    // Splits a code point into its two units: 0x1F600 becomes 0xD83D and 0xDE00.
    units = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
  } else {
    units = {static_cast<char16_t>(c)};
  }
  // A pair that doesn't fit as a whole is refused as a whole, never inserted by half.
  if (characterLimit > 0 && static_cast<int>(text16_.size() + units.size()) > characterLimit) return;
  text16_.insert(static_cast<size_t>(caret_), units);
  caret_ += static_cast<int>(units.size());
}

void InputField::DeleteBefore() {
  if (caret_ <= 0) return;
  int from = caret_ - 1;
  if (from > 0 && IsLowSurrogate(text16_[static_cast<size_t>(from)]) && IsHighSurrogate(text16_[static_cast<size_t>(from - 1)])) {
    --from;
  }
  text16_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
  caret_ = from;
}

// The caret stays where it is, as the text after it moves up.
void InputField::DeleteAfter() {
  if (caret_ >= static_cast<int>(text16_.size())) return;
  size_t count = 1;
  if (IsHighSurrogate(text16_[static_cast<size_t>(caret_)]) && caret_ + 1 < static_cast<int>(text16_.size())) count = 2;
  text16_.erase(static_cast<size_t>(caret_), count);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsActive() || !IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Changes are found by comparing with this copy at the end, so a character typed and erased
  // within one frame raises no event, and several keys raise just one.
  const std::u16string before = text16_;
  const int caretBefore = caret_;
  const std::u16string typed = Utf8ToUtf16(Input::inputString());
  for (size_t i = 0; i < typed.size(); ++i) {
    char32_t c = typed[i];
    if (IsHighSurrogate(typed[i]) && i + 1 < typed.size() && IsLowSurrogate(typed[i + 1])) {
      // Joins a pair back into one code point, so that Accepts and the length check see it as one
      // character. The extra increment skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (typed[i + 1] - 0xDC00);
      ++i;
    }
    Insert(c);
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBefore();
  if (Input::GetKeyDown(KeyCode::Delete)) DeleteAfter();
  if (Input::GetKeyDown(KeyCode::Left)) SetCaretPosition(caret_ > 1 && IsLowSurrogate(text16_[static_cast<size_t>(caret_ - 1)]) ? caret_ - 2 : caret_ - 1);
  if (Input::GetKeyDown(KeyCode::Right)) {
    // Both halves have to be stepped over at once: a move of 1 would land on the low half, and
    // SetCaretPosition would put the caret back where it was.
    const bool pair = caret_ + 1 < static_cast<int>(text16_.size()) && IsHighSurrogate(text16_[static_cast<size_t>(caret_)]);
    SetCaretPosition(caret_ + (pair ? 2 : 1));
  }
  if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
  if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(text16_.size()));
  if (text16_ != before) {
    // Must come before Refresh, which hands text_ to the label.
    text_ = Utf16ToUtf8(text16_);
    blinkStart_ = Time::unscaledTime();
    Refresh();
    onValueChanged.Invoke(text_);
  } else if (caret_ != caretBefore) {
    PlaceCaret();
  }
  // Handled after the text, so a change made in the same frame reports onValueChanged before
  // onEndEdit. A selected field gives up its selection, and OnDeselect then ends the edit;
  // otherwise the edit is ended directly.
  if (Input::GetKeyDown(KeyCode::Return)) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
      es->SetSelectedGameObject(nullptr);
    } else {
      DeactivateInputField();
    }
  }
  // Blinks through the tint's alpha, leaving the colour set from caretColor alone.
  if (Image* caret = caretGraphic_.Get()) caret->SetTintColor(Color(1, 1, 1, caretVisible() ? 1.f : 0.f));
}

void InputField::Refresh() {
  if (Text* label = textComponent_.Get()) {
    // With rich text off, typed tags show as plain characters, and the label's character indices
    // keep matching caret_.
    label->SetSupportRichText(false);
    label->SetText(text_);
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
  PlaceCaret();
}

// Lays out the label's current text and puts the caret image at the character it stands before.
// The image is created on first use, kept for later and only switched off while the field has no
// focus.
void InputField::PlaceCaret() {
  Text* label = textComponent_.Get();
  if (!focused_ || !label) {
    if (Image* caret = caretGraphic_.Get()) caret->gameObject()->SetActive(false);
    return;
  }
  Image* caret = caretGraphic_.Get();
  if (!caret) {
    GameObject* go = GameObject::Create(gameObject()->name() + " Input Caret", label->transform());
    caret = go->AddComponent<Image>();
    // Keeps the caret from taking clicks meant for the field.
    caret->raycastTarget = false;
    caretGraphic_ = caret;
  }
  caret->gameObject()->SetActive(true);
  caret->SetColor(caretColor);
  // The generator lays out in the label's rect as it stands now.
  const RectTransform* labelRect = label->rectTransform();
  const float ppu = label->pixelsPerUnit();
  TextGenerator& gen = label->cachedTextGenerator();
  gen.Populate(label->text16(), label->GetGenerationSettings(RectSize(labelRect->rect())));
  const auto& chars = gen.characters();
  const UICharInfo info = caret_ < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(caret_)] : UICharInfo{};
  int lineHeight = 0;
  for (const UILineInfo& line : gen.lines()) {
    // The last line starting at or before the caret wins: with starts 0, 6 and 12, caret 8 takes
    // the height of the second line.
    if (line.startCharIdx <= caret_) lineHeight = line.height;
  }
  auto* rt = dynamic_cast<RectTransform*>(caret->transform());
  // Cursor positions are measured from the label's pivot, so anchoring there lets them serve
  // directly as offsets. The caret's own pivot is its top left, so it hangs down from the top of
  // the line.
  rt->SetAnchorMin(labelRect->pivot());
  rt->SetAnchorMax(labelRect->pivot());
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({caretWidth, static_cast<float>(lineHeight) / ppu});
  rt->SetAnchoredPosition(info.cursorPos / ppu);
  blinkStart_ = Time::unscaledTime();
}

}  // namespace engine
