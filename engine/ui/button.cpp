/*
 * Passes a pointer click on to onClick's listeners.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  // Tested when the click arrives, so disabling mid-press drops it.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
