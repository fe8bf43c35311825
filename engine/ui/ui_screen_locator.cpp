/*
 * Finds the centre of a UI object's rect in screen pixels through its canvas's event camera, or
 * gives nothing when a step fails.
 */
#include "engine/ui/ui_screen_locator.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

std::optional<glm::vec2> UiScreenPointOf(const GameObject& object) {
  const auto* rt = dynamic_cast<const RectTransform*>(object.transform());
  if (!rt || !object.activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas) return std::nullopt;
  const glm::vec2 p = RectTransformUtility::CenterOnScreen(*rt, canvas->eventCamera());
  // Points exactly on an edge pass: with a width of 100, x = 100 is kept and 100.5 is not.
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width()) || p.y > static_cast<float>(Screen::height())) {
    return std::nullopt;
  }
  return p;
}

}  // namespace engine
