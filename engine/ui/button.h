#pragma once
// A selectable that raises onClick when a press is released over it while it is interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
