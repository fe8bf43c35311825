#pragma once
// The base of interactive widgets: an interactable switch (combined with the canvas groups above),
// a visual state (normal, highlighted while the pointer is over it, pressed, disabled) and a colour-
// tint transition that fades the target graphic's tint to the state's colour.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

/// The tint of each visual state, and how fast the tint fades between them.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Bytes(245, 245, 245);
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color selectedColor = Color::Bytes(245, 245, 245);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable here and allowed by every canvas group above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Follows changes of the canvas groups above.
  void Update() override;

 protected:
  bool isPointerDown() const { return pointerDown_; }
  void RefreshState(bool instant);

 private:
  Ref<Graphic> targetGraphic_;
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
  bool lastInteractable_ = true;
};

}  // namespace engine
