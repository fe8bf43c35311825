#pragma once
// An on/off selectable: a click flips it (within a group, a click can only switch it on unless
// the group allows all off); its graphic (a check mark) shows while it is on.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the state and raises onValueChanged when it changed.
  void SetIsOn(bool on);
  /// Sets the state without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
